/*
 * Extends the common customizable record with a name, reflected after the inherited fields.
 */
#pragma once
#include <string>

#include "profile/saved_data/customizable_data_base.h"

struct PlayerSkinData : CustomizableDataBase {
  std::string name;  // never set by the game

  template <class V>
  void Reflect(V& v) {
    CustomizableDataBase::Reflect(v);
    v("name", name);
  }
};
