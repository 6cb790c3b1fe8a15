#pragma once
#include "engine/math/types.h"
#include "engine/ui/enum_io.h"

namespace eng {

// Where text or laid-out children sit inside a rect.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// (0, 0) lower-left to (1, 1) upper-right: the fraction of free space left of and below the content.
inline Vector2 AnchorFraction(TextAnchor a) {
  int i = static_cast<int>(a);
  return Vector2(static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f);
}

}  // namespace eng

ENG_NAMED_ENUM_IO(eng::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                  "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
