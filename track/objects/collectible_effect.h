#pragma once
#include "engine/core/component.h"

class ITrackRider;

// What a pick-up gives. The base gives nothing; the effects below override ApplyEffect. A
// one-shot effect can be taken once until it is reset or its object is enabled again.
class CollectibleEffect : public eng::Behaviour {
 public:
  bool oneShot = true;
  bool useOneTime = false;  // applied since the last reset

  bool CanUse() const { return !oneShot || !useOneTime; }

  virtual void ApplyEffect(ITrackRider& /*rider*/) { useOneTime = true; }
  void ResetCollectible() { useOneTime = false; }

  void OnEnable() override { useOneTime = false; }

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("oneShot", oneShot);
  }
};
