#include "engine/input/input_state.h"

#include <algorithm>

#include "engine/core/debug.h"

namespace eng {

using Type = InputEvent::Type;

// Assigning a fresh object restores each member's default, so a new member needs no line here.
void InputState::Reset() { *this = InputState(); }

void InputState::Update(const std::vector<InputEvent>& events) {
  // Last frame's ends are gone; everything else stands still until an event moves it.
  std::erase_if(records_, [](const Record& r) { return !Active(r); });
  for (auto& r : records_) {
    r.touch.phase = TouchPhase::Stationary;
    r.touch.deltaPosition = Vector2(0);
  }
  keysDown_.reset();
  keysUp_.reset();
  mouseDown_.reset();
  mouseUp_.reset();
  scroll_ = Vector2(0);
  text_.clear();
  blocked_.clear();

  // Swapped, not moved: both lists keep their storage, so a steady frame allocates nothing.
  queue_.clear();
  std::swap(queue_, carry_);
  queue_.insert(queue_.end(), events.begin(), events.end());
  for (const auto& e : queue_) Process(e);
  queue_.clear();

  touches_.clear();
  for (const auto& r : records_) touches_.push_back(r.touch);
}

bool InputState::Blocked(const InputChannel& c) const {
  return std::find(blocked_.begin(), blocked_.end(), c) != blocked_.end();
}

void InputState::Process(const InputEvent& e) {
  switch (e.type) {
    case Type::PointerDown:
    case Type::PointerMove:
    case Type::PointerUp:
    case Type::PointerCancel:
    case Type::KeyDown:
    case Type::KeyUp:
    case Type::MouseButtonDown:
    case Type::MouseButtonUp:
    case Type::MouseMove:
      // A channel stays blocked until the next Update, so once one of its events waits, those
      // behind it wait too and none overtakes.
      if (Blocked(e.channel)) {
        carry_.push_back(e);
        return;
      }
      break;
    // Wheel and text just add up and have no edge to protect; CancelAll checks the block for each
    // touch itself.
    default:
      break;
  }
  switch (e.type) {
    case Type::PointerDown:
    case Type::PointerMove:
    case Type::PointerUp:
    case Type::PointerCancel:
      Pointer(e.type, e.channel, e.position, e.fingerId);
      break;
    case Type::KeyDown:
    case Type::KeyUp:
      Key(e);
      break;
    case Type::MouseButtonDown:
    case Type::MouseButtonUp:
    case Type::MouseMove:
      Mouse(e);
      break;
    case Type::MouseWheel:
      scroll_ += e.wheel;
      break;
    case Type::Text:
      text_ += e.text;
      break;
    case Type::CancelAll:
      CancelAll();
      break;
  }
}

// Ended records stay listed until the next Update and are skipped here. The pointer goes stale
// once records_ grows or shrinks.
InputState::Record* InputState::FindActive(const InputChannel& source) {
  for (auto& r : records_)
    if (r.source == source && Active(r)) return &r;
  return nullptr;
}

// Ids of touches that ended this frame still count as used. With ids 0 and 2 listed, a wanted -1
// gives 1, and a wanted 2 logs the warning and gives 1 as well.
int InputState::AllocateFingerId(int wanted) const {
  auto used = [this](int id) {
    return std::any_of(records_.begin(), records_.end(), [id](const Record& r) { return r.touch.fingerId == id; });
  };
  if (wanted >= 0 && !used(wanted)) return wanted;
  if (wanted >= 0)
    Debug::LogWarning("Input: finger id " + std::to_string(wanted) + " is already touching; using another");
  int id = 0;
  while (used(id)) ++id;
  return id;
}

void InputState::Pointer(Type type, const InputChannel& source, const std::optional<Vector2>& pos, int fingerId) {
  Record* r = FindActive(source);
  if (type == Type::PointerDown) {
    if (r)
      type = Type::PointerMove;  // a second down without an up: the finger is still on
    else {
      Record rec;
      rec.source = source;
      rec.touch.fingerId = AllocateFingerId(fingerId);
      rec.touch.position = pos.value_or(Vector2(0));
      rec.touch.phase = TouchPhase::Began;
      records_.push_back(rec);
      Block(source);
      return;
    }
  }
  if (!r) return;  // moves and ends of a touch that was cancelled or never began
  Touch& t = r->touch;
  // Deltas add up over the frame: moves from 100,200 to 105,200 and then 110,200 leave a delta of
  // 10,0. An up at a new position adds its delta too, but its phase becomes Ended.
  if (pos && *pos != t.position) {
    t.deltaPosition += *pos - t.position;
    t.position = *pos;
    if (type == Type::PointerMove) t.phase = TouchPhase::Moved;
  }
  if (type == Type::PointerUp || type == Type::PointerCancel) {
    t.phase = type == Type::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
    Block(source);
  }
}

void InputState::Key(const InputEvent& e) {
  // KeyCode::None counts as invalid, so keys without a mapping stop here.
  if (!Valid(e.key)) return;
  const int i = Index(e.key);
  const bool down = e.type == Type::KeyDown;
  if (keysHeld_[i] == down) return;  // auto-repeat, or an up for a key we never saw go down
  keysHeld_[i] = down;
  (down ? keysDown_ : keysUp_)[i] = true;
  Block(e.channel);
}

void InputState::Mouse(const InputEvent& e) {
  if (e.position) mousePosition_ = *e.position;
  mousePresent_ = true;
  const InputChannel mouse = InputChannel::Mouse();
  if (e.type == Type::MouseMove) {
    // Only button 0 drives the touch, so moves without it change just the mouse position.
    if (mouseHeld_[0]) Pointer(Type::PointerMove, mouse, e.position, -1);
    return;
  }
  if (!ValidButton(e.button)) return;
  const bool down = e.type == Type::MouseButtonDown;
  if (mouseHeld_[e.button] == down) return;
  mouseHeld_[e.button] = down;
  (down ? mouseDown_ : mouseUp_)[e.button] = true;
  Block(mouse);
  // Calls Pointer directly, since the mouse channel was blocked a line earlier and Process would
  // hold the event back.
  if (e.button == 0) Pointer(down ? Type::PointerDown : Type::PointerUp, mouse, e.position, -1);
}

void InputState::CancelAll() {
  for (auto& r : records_) {
    if (!Active(r)) continue;
    if (Blocked(r.source)) {
      // Its Began (or an edge) shows this frame; the cancel follows next frame.
      carry_.push_back(InputEvent::Pointer(Type::PointerCancel, r.source, std::nullopt));
    } else {
      r.touch.phase = TouchPhase::Canceled;
      Block(r.source);
    }
  }
  // Keys and buttons are released silently: their ups went to whoever has the focus now.
  keysHeld_.reset();
  // An up that arrives later matches the cleared state and is ignored, so no up edge shows for it.
  mouseHeld_.reset();
}

}  // namespace eng
