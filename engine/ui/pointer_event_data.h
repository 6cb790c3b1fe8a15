#pragma once
#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/ui/canvas_system.h"

namespace eng {

class GameObject;

// Phases of a pointer as the event system consumes them (touch phases; on desktop the mouse
// is the first touch).
enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

// One pointer's state for a frame, from the input layer or a test's script.
struct PointerSample {
  int pointerId = 0;
  Vector2 position{0.0f};
  PointerPhase phase = PointerPhase::Began;
};

// Everything a handler learns about a pointer; lives from press to release.
class PointerEventData {
 public:
  int pointerId = 0;
  Vector2 position{0.0f};
  Vector2 delta{0.0f};
  Vector2 pressPosition{0.0f};
  Vector2 scrollDelta{0.0f};
  float clickTime = 0.0f;  // unscaled time of the last press
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool used = false;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  ObjectRef<GameObject> pointerEnter;
  ObjectRef<GameObject> pointerPress;     // receives up and click
  ObjectRef<GameObject> rawPointerPress;  // what was under the pointer at the press
  ObjectRef<GameObject> lastPress;
  ObjectRef<GameObject> pointerDrag;
  std::vector<ObjectRef<GameObject>> hovered;

  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace eng
