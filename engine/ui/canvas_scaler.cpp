#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace eng {

float CanvasScaler::ComputeScaleFactor(const Vector2& screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    return 1.0f;
  float rx = screen.x / referenceResolution.x;
  float ry = screen.y / referenceResolution.y;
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
      float logWeighted = std::log2(rx) + (std::log2(ry) - std::log2(rx)) * t;
      return std::exp2(logWeighted);
    }
  }
}

}  // namespace eng
