#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/math/types.h"

// The small "tap to play" hint: a tapping hand that jumps to a new random spot around centerRef
// every changePosDelay seconds of game time while it is shown. It shows itself showDelay
// seconds after Setup, unless Setup or Hide comes again first.
class LaunchTuto : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::GameObject> visual;
  eng::ObjectRef<eng::Transform> tapHandCont;
  eng::ObjectRef<eng::GameObject> tapHand;  // restarted (off, on) at each move so its animation restarts
  float changePosDelay = 1.5f;
  eng::ObjectRef<eng::Transform> centerRef;
  eng::Vector2 randomPosDelta{0, 0};
  float showDelay = 4.0f;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("visual", visual);
    v("tapHandCont", tapHandCont);
    v("tapHand", tapHand);
    v("changePosDelay", changePosDelay);
    v("centerRef", centerRef);
    v("randomPosDelta", randomPosDelta);
    v("showDelay", showDelay);
  }

  void Setup(int32_t currentLevel, eng::Object* player);
  void Hide();
  void Update() override;

  int32_t currentLevel() const { return currentLevel_; }
  float lastChange() const { return lastChange_; }

 private:
  void Show();

  int32_t currentLevel_ = 0;
  float lastChange_ = -std::numeric_limits<float>::max();
  float setupTime_ = 0;
  bool armed_ = false;
};
