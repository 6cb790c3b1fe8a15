#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "track/sections/section_object_hooks.h"

class MovingPlatforme;

// A trigger zone that starts the platforms registered with it and hides some objects (a gate,
// a warning sign) when the rider's sensor enters it. The section shows them again for a replay.
class TriggerMovingPlatforme : public eng::Behaviour, public ISectionCollectible {
 public:
  std::vector<eng::ObjectRef<eng::GameObject>> _ListObjectToDisable;
  std::vector<eng::ObjectRef<MovingPlatforme>> _ListPlatforme;  // filled at run time

  void Init(MovingPlatforme* plateforme);
  void ActiveObstacle();
  void RestCollectible() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("_ListObjectToDisable", _ListObjectToDisable);
  }
};
