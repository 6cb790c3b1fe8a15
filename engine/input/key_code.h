#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

// Keys the game and its debug tools read. The platform's back button arrives as Escape.
enum class KeyCode : uint8_t {
  None,
  Backspace,
  Tab,
  Return,
  Escape,
  Space,
  Backquote,
  Delete,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  Count,  // not a key: the size of per-key tables
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// "Escape", "A", "Alpha0", "F1", "UpArrow"...; content names keys this way.
std::string_view KeyCodeName(KeyCode key);
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

// An SDL key symbol (layout-aware, SDL_Keycode) to our key; None when we have no such key.
KeyCode KeyCodeFromSdl(int32_t sdlKeycode);

}  // namespace eng
