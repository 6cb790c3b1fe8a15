#pragma once
#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/ui/enum_io.h"

namespace eng {

// Sets its canvas's scale factor from the screen size, so a layout made for the reference
// resolution keeps its proportions on every screen.
class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  // MatchWidthOrHeight blends the width and height ratios logarithmically (0 = width, 1 = height);
  // Expand fits the whole reference area on screen, Shrink fills the screen with it.
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;  // for ConstantPixelSize
  Vector2 referenceResolution{1080.0f, 1920.0f};
  // Used instead of referenceResolution while the screen is wider than tall (zero: never), so a
  // portrait layout and its landscape arrangement each keep their type size.
  Vector2 landscapeReferenceResolution{0.0f, 0.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("uiScaleMode", uiScaleMode);
    v("scaleFactor", scaleFactor);
    v("referenceResolution", referenceResolution);
    v("landscapeReferenceResolution", landscapeReferenceResolution);
    v("screenMatchMode", screenMatchMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
  }

  float ComputeScaleFactor(const Vector2& screenSize) const;
};

}  // namespace eng

ENG_NAMED_ENUM_IO(eng::CanvasScaler::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
ENG_NAMED_ENUM_IO(eng::CanvasScaler::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink");
