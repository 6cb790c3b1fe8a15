#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/event_interfaces.h"

namespace Ovix::MoxaToolkit::UI {

// Fires onHold once when pressed for more than holdDuration seconds of game time; the press
// then counts as used until the next one.
class UIHoldButton : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
 public:
  float holdDuration = 1.0f;
  eng::Event<> onHold;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("holdDuration", holdDuration);
  }

  float holdTime() const { return holdTime_; }  // game time of the press, -1 when not pressed

  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void Update() override;
  void OnDisable() override { holdTime_ = -1.0f; }

 private:
  float holdTime_ = -1.0f;
};

}  // namespace Ovix::MoxaToolkit::UI
