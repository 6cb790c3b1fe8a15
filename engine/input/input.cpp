/*
 * Forwards each static input query to the InputState service of the current world. Nothing is
 * cached here: the world is looked up on every call, so the answers follow whichever world is
 * current.
 */
#include "engine/input/input.h"

#include "engine/core/check.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"

namespace eng {

// Every other function here goes through this one, so they all need a current world.
InputState& Input::state() { return World::Get().Service<InputState>(); }

int Input::touchCount() { return static_cast<int>(state().touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& t = state().touches();
  DS_ASSERT(index >= 0 && index < static_cast<int>(t.size()), "Input::GetTouch: index out of range");
  // Repeats the asserted condition for builds where the assert is compiled out, so a bad index
  // never reaches the vector.
  if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
  return t[index];
}

const std::vector<Touch>& Input::touches() { return state().touches(); }
bool Input::GetKey(KeyCode key) { return state().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return state().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return state().GetKeyUp(key); }
bool Input::anyKey() { return state().anyKey(); }
bool Input::anyKeyDown() { return state().anyKeyDown(); }
Vector2 Input::mousePosition() { return state().mousePosition(); }
bool Input::mousePresent() { return state().mousePresent(); }
bool Input::GetMouseButton(int button) { return state().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return state().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return state().GetMouseButtonUp(button); }
Vector2 Input::mouseScrollDelta() { return state().mouseScrollDelta(); }
const std::string& Input::inputString() { return state().inputString(); }

}  // namespace eng
