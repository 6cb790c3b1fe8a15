#pragma once
#include "engine/core/game_object.h"
#include "engine/core/object.h"

// The rider: its template and the landing thresholds shared by the rider, the piste colours,
// the terrain and the ground materials.
struct PlayerDef {
  // Template whose root carries a Player; copied for each race.
  eng::ObjectRef<eng::GameObject> prefab;
  // Signed ground angles in degrees: negative on a downslope in the direction of travel.
  // Below perfectAngleThreshold a landing is "Perfect"; above loseAngleThreshold it is "Bad".
  float perfectAngleThreshold = -1.0f;
  float loseAngleThreshold = 8.0f;

  template <class V>
  void Reflect(V& v) {
    v("prefab", prefab);
    v("perfectAngleThreshold", perfectAngleThreshold);
    v("loseAngleThreshold", loseAngleThreshold);
  }
};
