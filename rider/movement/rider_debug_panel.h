#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"

class PlayerMovement;

// A "Rider" window in the debug GUI while the rider is enabled: speed, fuel, ground contact,
// dive, boosts and the last judged landing, plus the debug-output switch.
class RiderDebugPanel : public eng::Behaviour {
 public:
  eng::ObjectRef<PlayerMovement> movement;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("movement", movement);
  }

  void OnEnable() override;
  void OnDisable() override;

  // The panel's contents (ImGui calls); public so tests can build a frame of it.
  void Draw();
  bool registered() const { return token_ != 0; }

 private:
  int token_ = 0;
};
