#pragma once
#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/types.h"

namespace eng {

class InputState;

// Static view of the current world's input this frame (see InputState).
class Input {
 public:
  static int touchCount();
  // Asserts on a bad index; release builds get a default (Canceled, fingerId -1) touch.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  static bool GetKey(KeyCode key);      // held
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // went up this frame
  static bool anyKey();
  static bool anyKeyDown();

  static Vector2 mousePosition();  // pixels, origin bottom-left
  static bool mousePresent();
  static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mouseScrollDelta();
  static const std::string& inputString();

  static InputState& state();
};

}  // namespace eng
