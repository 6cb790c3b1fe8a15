#pragma once
#include <string>

#include "engine/core/component.h"

// Marks a level object that the tutorial script shows and hides by its id. A designer can lock
// an object out of the script's reach with allowTutoChangeVisibility.
class TutoLevelObj : public eng::Behaviour {
 public:
  std::string objId;
  bool allowTutoChangeVisibility = true;
  bool defaultStateVisible = true;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("objId", objId);
    v("allowTutoChangeVisibility", allowTutoChangeVisibility);
    v("defaultStateVisible", defaultStateVisible);
  }

  // Back to the designer's visibility (every warm-up of a tutorial level).
  void TutoInit();
  // Does nothing when the object refuses the tutorial's changes.
  void TutoSetVisibility(bool visible);
};
