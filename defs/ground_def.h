#pragma once
#include <cstdint>

#include "engine/math/animation_curve.h"
#include "engine/math/color.h"

// Shape of the generated piste and its borders, and the slope colours. No defaults: every value
// comes from the definition asset.
struct GroundDef {
  float pisteWidth = 0.0f;
  float borderWidth = 0.0f;
  float borderMaxHeight = 0.0f;
  int32_t subdivisionsCount = 0;
  int32_t borderSubdivisions = 0;
  int32_t pisteSubdivisions = 0;
  eng::AnimationCurve borderCurveLeft;
  eng::AnimationCurve borderCurveRight;
  float transitionAngleConstraint = 0.0f;  // degrees
  eng::Color goodColor;
  eng::Color normColor;
  eng::Color badColor;

  template <class V>
  void Reflect(V& v) {
    v("pisteWidth", pisteWidth);
    v("borderWidth", borderWidth);
    v("borderMaxHeight", borderMaxHeight);
    v("subdivisionsCount", subdivisionsCount);
    v("borderSubdivisions", borderSubdivisions);
    v("pisteSubdivisions", pisteSubdivisions);
    v("borderCurveLeft", borderCurveLeft);
    v("borderCurveRight", borderCurveRight);
    v("transitionAngleConstraint", transitionAngleConstraint);
    v("goodColor", goodColor);
    v("normColor", normColor);
    v("badColor", badColor);
  }
};
