#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "track/level_builder/decors_add_object.h"

// A decor strip beside the track, outside the level, extended piece by piece to the level's
// length. Pieces are never removed, so the strip only grows across levels.
class StaticDecor : public eng::Behaviour {
 public:
  std::vector<eng::ObjectRef<DecorsAddObject>> listDecors;
  float ZdistToAddAfterEnd = 100.0f;
  eng::ObjectRef<eng::GameObject> decorAdd;  // template whose root carries a DecorsAddObject

  // Adds pieces until the strip reaches ZdistToAddAfterEnd beyond `lenght`. With no piece yet,
  // the first starts at this node.
  void StartLevelCheckLenght(float lenght);

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("listDecors", listDecors);
    v("ZdistToAddAfterEnd", ZdistToAddAfterEnd);
    v("decorAdd", decorAdd);
  }
};
