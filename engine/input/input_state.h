#pragma once
#include <bitset>
#include <string>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace eng {

// The input of the current frame, per world (world.Service<InputState>()). The InputSystem
// feeds it once per frame; Input's static functions read it.
//
// Every edge of a channel (a touch beginning or ending, a key or button going down or up) is
// seen for one whole frame: events of that channel that arrive later in the same frame wait for
// the next one. So a tap whose down and up land in one poll reads Began, then Ended, and a
// key pressed and released within one frame reads as held for that frame.
//
// On desktop the left mouse button drives a touch (button down = Began, moves = Moved, held
// still = Stationary, up = Ended), so game logic reads touches only.
class InputState {
 public:
  static constexpr int kMouseButtons = 5;

  // Starts a new frame and applies the frame's events (after those held back last frame).
  void Update(const std::vector<InputEvent>& events);
  // Forgets everything, held-back events included.
  void Reset();

  // Oldest first: touches()[0] is the first touch.
  const std::vector<Touch>& touches() const { return touches_; }

  bool GetKey(KeyCode k) const { return Valid(k) && keysHeld_[Index(k)]; }
  bool GetKeyDown(KeyCode k) const { return Valid(k) && keysDown_[Index(k)]; }
  bool GetKeyUp(KeyCode k) const { return Valid(k) && keysUp_[Index(k)]; }
  bool anyKey() const { return keysHeld_.any() || mouseHeld_.any(); }
  bool anyKeyDown() const { return keysDown_.any() || mouseDown_.any(); }

  Vector2 mousePosition() const { return mousePosition_; }
  bool mousePresent() const { return mousePresent_; }
  bool GetMouseButton(int b) const { return ValidButton(b) && mouseHeld_[b]; }
  bool GetMouseButtonDown(int b) const { return ValidButton(b) && mouseDown_[b]; }
  bool GetMouseButtonUp(int b) const { return ValidButton(b) && mouseUp_[b]; }
  Vector2 mouseScrollDelta() const { return scroll_; }
  // Text typed this frame (UTF-8).
  const std::string& inputString() const { return text_; }

  // Events waiting for the next frame.
  size_t heldBackEvents() const { return carry_.size(); }

 private:
  struct Record {
    Touch touch;
    InputChannel source;
  };
  static bool Valid(KeyCode k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCodeCount; }
  static int Index(KeyCode k) { return static_cast<int>(k); }
  static bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }
  static bool Active(const Record& r) {
    return r.touch.phase != TouchPhase::Ended && r.touch.phase != TouchPhase::Canceled;
  }

  void Process(const InputEvent& e);
  void Pointer(InputEvent::Type type, const InputChannel& source, const std::optional<Vector2>& pos, int fingerId);
  void Mouse(const InputEvent& e);
  void Key(const InputEvent& e);
  void CancelAll();
  Record* FindActive(const InputChannel& source);
  int AllocateFingerId(int wanted) const;
  bool Blocked(const InputChannel& c) const;
  void Block(const InputChannel& c) { blocked_.push_back(c); }

  std::vector<Record> records_;
  std::vector<Touch> touches_;
  std::vector<InputEvent> carry_;
  std::vector<InputEvent> queue_;  // the frame's events, reused
  std::vector<InputChannel> blocked_;
  std::bitset<kKeyCodeCount> keysHeld_, keysDown_, keysUp_;
  std::bitset<kMouseButtons> mouseHeld_, mouseDown_, mouseUp_;
  Vector2 mousePosition_{0, 0};
  bool mousePresent_ = false;
  Vector2 scroll_{0, 0};
  std::string text_;
};

}  // namespace eng
