#pragma once
#include <string>

#include "engine/math/animation_curve.h"
#include "engine/math/types.h"
#include "engine/serial/asset.h"

namespace Ovix::MoxaToolkit {

// A camera shake: a random offset drawn once per shake, scaled over the shake's progress (0..1)
// by a global curve and one curve per camera-local axis.
class FXCamShakeDef : public eng::Asset {
 public:
  float shakeDuration = 0.3f;
  eng::AnimationCurve globalShakeCurve = eng::AnimationCurve::Linear(0, 1, 1, 0);
  eng::AnimationCurve xShakeCurve = eng::AnimationCurve::Constant(0, 1, 1);
  eng::AnimationCurve yShakeCurve = eng::AnimationCurve::Constant(0, 1, 1);
  eng::AnimationCurve zShakeCurve = eng::AnimationCurve::Constant(0, 1, 1);
  eng::Vector3 shakeDeltaMin{-0.1f, -0.1f, 0};
  eng::Vector3 shakeDeltaMax{0.1f, 0.1f, 0};
  bool randomMirrorX = false;
  bool randomMirrorY = false;
  bool randomMirrorZ = false;
  std::string targetTestId;

  template <class V>
  void Reflect(V& v) {
    v("shakeDuration", shakeDuration);
    v("globalShakeCurve", globalShakeCurve);
    v("xShakeCurve", xShakeCurve);
    v("yShakeCurve", yShakeCurve);
    v("zShakeCurve", zShakeCurve);
    v("shakeDeltaMin", shakeDeltaMin);
    v("shakeDeltaMax", shakeDeltaMax);
    v("randomMirrorX", randomMirrorX);
    v("randomMirrorY", randomMirrorY);
    v("randomMirrorZ", randomMirrorZ);
    v("targetTestId", targetTestId);
  }

  // The tools' test action: shakes the cameras registered as targetTestId with this definition.
  void TestShake();
};

}  // namespace Ovix::MoxaToolkit
