/*
 * Compares the screen with a reference resolution to get one scale factor, or returns the fixed
 * factor in constant mode.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace eng {

float CanvasScaler::ComputeScaleFactor(const Vector2& screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  const bool landscape =
      screen.x > screen.y && landscapeReferenceResolution.x > 0.0f && landscapeReferenceResolution.y > 0.0f;
  const Vector2 reference = landscape ? landscapeReferenceResolution : referenceResolution;
  // A side of zero or less has no usable ratio or logarithm, so the scale falls back to 1.
  if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  float rx = screen.x / reference.x;
  float ry = screen.y / reference.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(rx, ry);
    case ScreenMatchMode::Shrink:
      return std::max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // Blending in log space makes 0.5 the geometric mean: halving one side and doubling the
      // other leaves the scale at 1.
      float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      // With ratios 2 and 1 and t = 0.5 the logs 1 and 0 blend to 0.5, a scale of about 1.41.
      float logWeighted = std::log2(rx) + (std::log2(ry) - std::log2(rx)) * t;
      return std::exp2(logWeighted);
    }
  }
}

}  // namespace eng
