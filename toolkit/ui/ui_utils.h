#pragma once
#include "engine/math/types.h"

namespace eng {
class RectTransform;
class Transform;
}  // namespace eng

class UIUtils {
 public:
  // Whether a touch at this screen point (pixels, origin bottom-left) lands on the interface in
  // a way that keeps it from the game: any element under it, front to back, carrying a button
  // or a UIInputBlocker.
  static bool IsInputBlocked(const eng::Vector2& inputPos);
  // Puts an element of an overlay canvas over a world point seen by the main camera. A point
  // behind the camera (or no camera) leaves the element where it is.
  static void AlignToWorldPosition(const eng::Vector3& targetWorldPosition, eng::RectTransform* uiObjectToAlign);
  static void AlignToWorldObject(const eng::Transform* worldObject, eng::RectTransform* uiObjectToAlign);
};
