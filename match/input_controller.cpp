#include "match/input_controller.h"

#include "defs/i_inputs_listener.h"
#include "engine/input/input.h"
#include "match/core_controller.h"
#include "toolkit/ui/ui_utils.h"

void InputController::Update() {
  const bool hasTouch = eng::Input::touchCount() > 0;
  const eng::Touch touch = hasTouch ? eng::Input::GetTouch(0) : eng::Touch{};
  const eng::Vector2 p = hasTouch ? touch.position : eng::Vector2(0);
  IInputsListener* listener = core ? core->GetCurrentInputsListener() : nullptr;
  const eng::Vector3 pos(p.x, p.y, 0);
  // The interface is asked only when a touch begins: that is the only moment it can claim it.
  if (hasTouch && touch.phase == eng::TouchPhase::Began && !UIUtils::IsInputBlocked(p)) {
    if (listener) listener->InputDown(pos);
    downValid_ = true;
  } else if (downValid_ && hasTouch) {
    if (touch.phase == eng::TouchPhase::Moved || touch.phase == eng::TouchPhase::Stationary) {
      if (listener) listener->InputMove(pos);
    } else if (touch.phase == eng::TouchPhase::Ended) {
      downValid_ = false;
      if (listener) listener->InputUp();
    } else if (touch.phase == eng::TouchPhase::Canceled) {
      // Taken by the system (focus lost, a call): the finger's release will never be seen, and
      // the next touch may well be on whatever comes up meanwhile (the quit confirmation). The
      // touch ends here, without a jump.
      downValid_ = false;
      if (listener) listener->InputCancel();
    }
  }
}
