/*
 * Translates keys to names and back, and SDL key symbols to keys. Both name lookups share one
 * table, indexed by enum value and built on first use. Letters, digits and function keys are
 * filled and mapped as runs, so their enumerators must stay consecutive and in order.
 */
#include "engine/input/key_code.h"

#include <array>
#include <string>

#include <SDL.h>

namespace eng {

namespace {

constexpr int Index(KeyCode k) { return static_cast<int>(k); }

// A key added to the enum needs an entry here as well, or its name reads as empty and content
// can't refer to it.
struct NameTable {
  std::array<std::string, kKeyCodeCount> names;
  NameTable() {
    names[Index(KeyCode::None)] = "None";
    names[Index(KeyCode::Backspace)] = "Backspace";
    names[Index(KeyCode::Tab)] = "Tab";
    names[Index(KeyCode::Return)] = "Return";
    names[Index(KeyCode::Escape)] = "Escape";
    names[Index(KeyCode::Space)] = "Space";
    names[Index(KeyCode::Backquote)] = "Backquote";
    names[Index(KeyCode::Delete)] = "Delete";
    // Appending (not "literal" + string) sidesteps a GCC 12 -Wstringop-overflow false positive.
    for (int i = 0; i < 10; ++i) names[Index(KeyCode::Alpha0) + i] = std::string("Alpha").append(std::to_string(i));
    for (int i = 0; i < 26; ++i) names[Index(KeyCode::A) + i] = std::string(1, static_cast<char>('A' + i));
    // The loop counts from 0 but the names from 1: i = 11 writes "F12" into the slot of
    // KeyCode::F12.
    for (int i = 0; i < 12; ++i) names[Index(KeyCode::F1) + i] = std::string("F").append(std::to_string(i + 1));
    names[Index(KeyCode::UpArrow)] = "UpArrow";
    names[Index(KeyCode::DownArrow)] = "DownArrow";
    names[Index(KeyCode::LeftArrow)] = "LeftArrow";
    names[Index(KeyCode::RightArrow)] = "RightArrow";
    names[Index(KeyCode::LeftShift)] = "LeftShift";
    names[Index(KeyCode::RightShift)] = "RightShift";
    names[Index(KeyCode::LeftControl)] = "LeftControl";
    names[Index(KeyCode::RightControl)] = "RightControl";
    names[Index(KeyCode::LeftAlt)] = "LeftAlt";
    names[Index(KeyCode::RightAlt)] = "RightAlt";
  }
};

// The table lives until the program's static objects are destroyed, so views into its strings stay
// valid after a lookup returns.
const NameTable& Names() {
  static const NameTable table;  // immutable after construction
  return table;
}

// Does no range check; callers first make sure that the offset stays inside the run.
KeyCode Offset(KeyCode first, int i) { return static_cast<KeyCode>(Index(first) + i); }

}  // namespace

// Values outside the table, KeyCode::Count among them, read as "None".
std::string_view KeyCodeName(KeyCode key) {
  const int i = Index(key);
  return i >= 0 && i < kKeyCodeCount ? std::string_view(Names().names[i]) : std::string_view("None");
}

// Searches the table in order for an exact, case-sensitive match: "escape" finds nothing. The name
// "None" does match and gives KeyCode::None, which callers must tell apart from nullopt.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  const auto& names = Names().names;
  for (int i = 0; i < kKeyCodeCount; ++i)
    if (names[i] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

KeyCode KeyCodeFromSdl(int32_t sym) {
  // SDL numbers these symbols consecutively, so the distance from the first one carries over:
  // SDLK_c - SDLK_a is 2, and A + 2 is KeyCode::C. The digit and function key runs work the same
  // way.
  if (sym >= SDLK_a && sym <= SDLK_z) return Offset(KeyCode::A, sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return Offset(KeyCode::Alpha0, sym - SDLK_0);
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return Offset(KeyCode::F1, sym - SDLK_F1);
  switch (sym) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the Android back button
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKQUOTE:
      return KeyCode::Backquote;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    // Keypad keys have symbols of their own and end up here, as does F13. InputState ignores the
    // None they get.
    default:
      return KeyCode::None;
  }
}

}  // namespace eng
