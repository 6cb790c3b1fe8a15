#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "toolkit/fx/fx.h"
#include "track/objects/collectible_effect.h"
#include "track/sections/section_object_hooks.h"

// A pick-up: a trigger volume that gives its effect to the rider touching it, plays its effect
// where the visible part is and hides that part. The section restores it for a replay.
class CollectibleBase : public eng::Behaviour, public ISectionCollectible {
 public:
  eng::ObjectRef<eng::GameObject> visual;
  bool disableOnCollect = true;
  eng::ObjectRef<Ovix::MoxaToolkit::FX> fxCollect;
  eng::ObjectRef<CollectibleEffect> effect;

  void OnTriggerEnter(eng::Collider& other) override;
  void RestCollectible() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("visual", visual);
    v("disableOnCollect", disableOnCollect);
    v("fxCollect", fxCollect);
    v("effect", effect);
  }
};
