#pragma once
#include <string>
#include <vector>

#include "engine/serial/asset.h"
#include "profile/leaderboard/name_def.h"

// Real first names tagged by sex, for whatever needs a rider's name that fits a skin.
class NamesDef : public eng::Asset {
 public:
  std::vector<NameDef> names;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("names", names);
  }

  // In list order: the neutral names and those of skinSex; every name when skinSex is neutral.
  std::vector<std::string> GetNames(NameSex skinSex) const;
  // One of GetNames drawn at random; "Ethan" (with a warning) when there is none.
  std::string GetName(NameSex skinSex) const;
};
