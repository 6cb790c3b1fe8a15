/*
 * Works out the press and release from the frame number alone, keeping no state between calls.
 */
#include "game/autoplay_input.h"

using eng::InputChannel;
using eng::InputEvent;

void AutoplayInput::Events(int64_t frame, std::vector<InputEvent>& out) {
  if (Done(frame)) return;
  const int64_t phase = frame % kCycle;
  if (phase == kPressAt) {
    InputEvent e = InputEvent::Pointer(InputEvent::Type::PointerDown, InputChannel::Script(0), at_);
    e.fingerId = 0;
    out.push_back(e);
  } else if (phase == kReleaseAt) {
    out.push_back(InputEvent::Pointer(InputEvent::Type::PointerUp, InputChannel::Script(0), std::nullopt));
  }
}

bool AutoplayInput::Done(int64_t frame) const {
  if (frames_ < 0) return false;
  // Every cycle that starts inside the run plays out whole, its release included.
  const int64_t lastEvent = frames_ == 0 ? -1 : (frames_ - 1) / kCycle * kCycle + kReleaseAt;
  // With 121 frames the last cycle starts at 120 and releases at 175, so 176 is the first done
  // frame; with 0, frame 0 is.
  return frame > lastEvent;
}
