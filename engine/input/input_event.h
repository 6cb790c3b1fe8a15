#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/key_code.h"
#include "engine/math/types.h"

namespace eng {

// Where a stream of pointer or key events comes from. Events of one channel are applied in
// order; channels are independent of each other.
struct InputChannel {
  enum class Kind : uint8_t { Finger, Mouse, Script, Key };
  Kind kind = Kind::Mouse;
  int64_t device = 0;  // SDL touch device for fingers
  int64_t id = 0;      // SDL finger id, script finger, or key code

  static InputChannel Finger(int64_t device, int64_t finger) { return {Kind::Finger, device, finger}; }
  static InputChannel Mouse() { return {Kind::Mouse, 0, 0}; }
  static InputChannel Script(int finger) { return {Kind::Script, 0, finger}; }
  static InputChannel Key(KeyCode k) { return {Kind::Key, 0, static_cast<int64_t>(k)}; }
  bool operator==(const InputChannel&) const = default;
};

// One platform input event in engine terms: pixel positions with the origin at the bottom-left.
struct InputEvent {
  enum class Type : uint8_t {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerCancel,
    KeyDown,
    KeyUp,
    MouseButtonDown,  // button 0 left, 1 right, 2 middle, 3 and 4 extra
    MouseButtonUp,
    MouseMove,
    MouseWheel,
    Text,
    CancelAll,  // the system takes every touch, key and button away (focus lost)
  };
  Type type = Type::PointerMove;
  InputChannel channel;             // pointer events: their source
  std::optional<Vector2> position;  // pointer and mouse events; Up without one keeps the last
  int fingerId = -1;                // PointerDown: id wanted for the touch (scripts), -1 any
  KeyCode key = KeyCode::None;
  int button = 0;
  Vector2 wheel{0, 0};
  std::string text;

  static InputEvent Pointer(Type t, InputChannel c, std::optional<Vector2> pos) {
    InputEvent e;
    e.type = t;
    e.channel = c;
    e.position = pos;
    return e;
  }
  static InputEvent KeyEvent(Type t, KeyCode k) {
    InputEvent e;
    e.type = t;
    e.key = k;
    e.channel = InputChannel::Key(k);
    return e;
  }
  static InputEvent Mouse(Type t, Vector2 pos, int button = 0) {
    InputEvent e;
    e.type = t;
    e.channel = InputChannel::Mouse();
    e.position = pos;
    e.button = button;
    return e;
  }
};

}  // namespace eng
