/*
 * Builds a list of timed input events and plays it back. The builder calls all end in Add, which
 * keeps the steps sorted by frame, and return the script so that they can be chained. Events then
 * walks the list once with a cursor, and Done reports when the cursor has reached the end.
 */
#include "engine/input/input_script.h"

#include <algorithm>

#include "engine/core/check.h"

namespace eng {

using Type = InputEvent::Type;

// A negative frame asserts, and counts as frame 0 where asserts are compiled out.
InputScript& InputScript::Add(int frame, InputEvent e) {
  DS_ASSERT(frame >= 0, "input script frames start at 0");
  Step s{frame < 0 ? 0 : frame, std::move(e)};
  // Keep the list sorted, later additions of the same frame after earlier ones.
  auto at = std::upper_bound(steps_.begin(), steps_.end(), s.frame, [](int f, const Step& st) { return f < st.frame; });
  steps_.insert(at, std::move(s));
  return *this;
}

InputScript& InputScript::Down(int frame, Vector2 position, int finger) {
  InputEvent e = InputEvent::Pointer(Type::PointerDown, InputChannel::Script(finger), position);
  e.fingerId = finger;
  return Add(frame, std::move(e));
}

InputScript& InputScript::Move(int frame, Vector2 position, int finger) {
  return Add(frame, InputEvent::Pointer(Type::PointerMove, InputChannel::Script(finger), position));
}

// Carries no position, so the touch ends where it last was.
InputScript& InputScript::Up(int frame, int finger) {
  return Add(frame, InputEvent::Pointer(Type::PointerUp, InputChannel::Script(finger), std::nullopt));
}

InputScript& InputScript::Up(int frame, Vector2 position, int finger) {
  return Add(frame, InputEvent::Pointer(Type::PointerUp, InputChannel::Script(finger), position));
}

InputScript& InputScript::Cancel(int frame, int finger) {
  return Add(frame, InputEvent::Pointer(Type::PointerCancel, InputChannel::Script(finger), std::nullopt));
}

InputScript& InputScript::KeyDown(int frame, KeyCode key) {
  return Add(frame, InputEvent::KeyEvent(Type::KeyDown, key));
}

InputScript& InputScript::KeyUp(int frame, KeyCode key) { return Add(frame, InputEvent::KeyEvent(Type::KeyUp, key)); }

InputScript& InputScript::Press(int frame, KeyCode key) { return KeyDown(frame, key).KeyUp(frame + 1, key); }

InputScript& InputScript::Tap(int frame, Vector2 position, int finger) {
  return Down(frame, position, finger).Up(frame + 1, finger);
}

// Drag(1, {0, 0}, {30, 60}, 3) goes down on frame 1, moves to 10,20 then 20,40 then 30,60 on
// frames 2 to 4, and lifts on frame 5.
InputScript& InputScript::Drag(int frame, Vector2 from, Vector2 to, int moveFrames, int finger) {
  Down(frame, from, finger);
  for (int i = 1; i <= moveFrames; ++i)
    Move(frame + i, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames)), finger);
  // With no move frames the finger lifts on the next frame, still at `from`.
  return Up(frame + std::max(moveFrames, 0) + 1, finger);
}

// Hands out every step that is due, including those of frames that were skipped. The cursor moves
// past each one, so no step is given twice.
void InputScript::Events(int64_t frame, std::vector<InputEvent>& out) {
  while (cursor_ < steps_.size() && steps_[cursor_].frame <= frame) out.push_back(steps_[cursor_++].event);
}

// Depends on the cursor alone, so an empty script is done at once.
bool InputScript::Done(int64_t) const { return cursor_ >= steps_.size(); }

InputScript& InputScript::CancelAll(int frame) {
  InputEvent e;
  e.type = Type::CancelAll;
  return Add(frame, std::move(e));
}

}  // namespace eng
