#pragma once
#include "engine/math/types.h"

class UIUtils {
 public:
  // Whether a touch at this screen point (pixels, origin bottom-left) lands on the interface in
  // a way that keeps it from the game: any element under it, front to back, carrying a button
  // or a UIInputBlocker.
  static bool IsInputBlocked(const eng::Vector2& inputPos);
};
