/*
 * Queues finger events as they are decided and hands them over, in order, at the next Events call.
 */
#include "game/bot/autoplay_input.h"

using eng::InputChannel;
using eng::InputEvent;

void AutoplayInput::Press(eng::Vector2 at) {
  // A second press first lifts the finger at its old position, so downs and ups stay paired.
  if (down_) Release();
  InputEvent e = InputEvent::Pointer(InputEvent::Type::PointerDown, InputChannel::Script(0), at);
  e.fingerId = 0;
  pending_.push_back(e);
  down_ = true;
  at_ = at;
}

void AutoplayInput::Move(eng::Vector2 to) {
  if (!down_) return;
  pending_.push_back(InputEvent::Pointer(InputEvent::Type::PointerMove, InputChannel::Script(0), to));
  at_ = to;
}

void AutoplayInput::Release() {
  if (!down_) return;
  pending_.push_back(InputEvent::Pointer(InputEvent::Type::PointerUp, InputChannel::Script(0), at_));
  down_ = false;
}

void AutoplayInput::Events(int64_t, std::vector<InputEvent>& out) {
  for (const InputEvent& e : pending_) out.push_back(e);
  // Clearing keeps the vector's capacity for later frames.
  pending_.clear();
}
