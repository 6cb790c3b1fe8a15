#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/selectable.h"
#include "toolkit/audio/sfx.h"

namespace Ovix::MoxaToolkit::UI {

// The game's press feel for a button or toggle: its rect shrinks a little while pressed and
// springs back on release (real time, so it works in a paused race), and clickSound plays on
// every click or toggle change. A control that is not interactable gives no feedback.
class UIButtonFeedback : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
 public:
  float pressedScale = 0.92f;
  float speed = 14.0f;  // 1/s: the share of the remaining way covered per second
  SFX clickSound;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("pressedScale", pressedScale);
    v("speed", speed);
    v("clickSound", clickSound);
  }

  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void Update() override;

 private:
  void OnClick();
  void OnToggle(bool) { OnClick(); }
  bool Interactable() const;
  float scale_ = 1.0f;
  float target_ = 1.0f;
};

}  // namespace Ovix::MoxaToolkit::UI
