#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/core/transform.h"
#include "engine/math/types.h"

namespace Ovix::MoxaToolkit::CameraRig {

// Where a camera is, where it looks and how wide: what a virtual camera proposes and what the
// brain blends.
struct CameraPose {
  eng::Vector3 position{0};
  eng::Quaternion rotation{1, 0, 0, 0};
  float fieldOfView = 60;
};

// Hand-held wobble: Perlin noise on position (metres) and rotation (degrees), camera-local,
// scaled by amplitudeGain (0 is still) and sped up by frequencyGain.
struct NoiseChannel {
  float amplitudeGain = 0;
  float frequencyGain = 1;
  float frequency = 0.8f;  // Hz at frequencyGain 1
  eng::Vector3 positionAmplitude{0.15f, 0.15f, 0.05f};
  eng::Vector3 rotationAmplitude{1.5f, 1.5f, 0.8f};
  int seed = 17;

  template <class V>
  void Reflect(V& v) {
    v("amplitudeGain", amplitudeGain);
    v("frequencyGain", frequencyGain);
    v("frequency", frequency);
    v("positionAmplitude", positionAmplitude);
    v("rotationAmplitude", rotationAmplitude);
    v("seed", seed);
  }
};

// In which frame the follow offset is read.
enum class FollowBinding : int32_t {
  World = 0,      // world axes
  TargetYaw = 1,  // the target's heading only, so the view stays level when the rider tilts
  Target = 2,     // the target's full rotation
};

// One proposed view: follows a target at an offset and looks at another, both damped. The
// camera brain on the real camera shows the live virtual camera of highest priority.
class VirtualCamera : public eng::Behaviour {
 public:
  int priority = 10;
  eng::ObjectRef<eng::Transform> follow;
  eng::ObjectRef<eng::Transform> lookAt;
  float fieldOfView = 60;
  eng::Vector3 followOffset{0, 5, -10};
  FollowBinding binding = FollowBinding::TargetYaw;
  eng::Vector3 followDamping{0.3f, 0.3f, 0.3f};  // seconds to close most of the gap, per axis
  float lookAtDamping = 0.15f;
  NoiseChannel noise;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("priority", priority);
    v("follow", follow);
    v("lookAt", lookAt);
    v("fieldOfView", fieldOfView);
    v("followOffset", followOffset);
    v("binding", binding);
    v("followDamping", followDamping);
    v("lookAtDamping", lookAtDamping);
    v("noise", noise);
  }

  // Enabled virtual cameras of active objects, in the order they went live.
  static const std::vector<eng::ObjectRef<VirtualCamera>>& Live();

  // Moves the proposed pose on by dt seconds of game time. The first update after going live
  // (or after SnapToTarget) jumps straight to the target.
  void UpdateState(float dt);
  void SnapToTarget() { snap_ = true; }
  // The pose with noise applied.
  const CameraPose& State() const { return state_; }
  uint64_t liveSequence() const { return liveSeq_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Vector3 FollowPoint() const;
  CameraPose base_;   // damped pose before noise
  CameraPose state_;  // what the brain reads
  float noiseTime_ = 0;
  bool snap_ = true;
  bool hadFollow_ = false;
  bool hadLookAt_ = false;
  uint64_t liveSeq_ = 0;
};

}  // namespace Ovix::MoxaToolkit::CameraRig
