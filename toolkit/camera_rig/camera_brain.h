#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reflect_refs.h"
#include "engine/render/camera.h"
#include "toolkit/camera_rig/virtual_camera.h"

namespace Ovix::MoxaToolkit::CameraRig {

// On the scene camera: each frame, after everything moved, updates the live virtual cameras and
// shows the one of highest priority (the latest to go live among equals), easing in and out
// over blendTime when the choice changes.
class CameraBrain : public eng::Behaviour {
 public:
  float blendTime = 1.0f;                    // seconds of game time; 0 cuts
  eng::ObjectRef<eng::Camera> outputCamera;  // null: the camera on this object
  // Blend between two cameras that look at the same target around that target instead of in a
  // straight line: the distance to it eases from one camera's to the other's (a straight line
  // from a camera in front of the rider to one behind it passes through the rider) and the path
  // rises by blendLift at its middle, over what stands beside the target.
  bool blendAroundTarget = false;
  float blendLift = 0.0f;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("blendTime", blendTime);
    v("outputCamera", outputCamera);
    v("blendAroundTarget", blendAroundTarget);
    v("blendLift", blendLift);
  }

  // Raised each frame once the view has its pose (what keeps the view clear runs then).
  eng::Event<> onPoseApplied;

  VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
  bool IsBlending() const { return blending_; }
  // Runs the frame's update with dt (LateUpdate does this with the frame's delta).
  void ManualUpdate(float dt);

  void LateUpdate() override;

 private:
  VirtualCamera* Choose() const;
  void Apply(const CameraPose& pose);
  eng::Camera* Output();
  eng::ObjectRef<VirtualCamera> active_;
  eng::ObjectRef<VirtualCamera> previous_;
  eng::ObjectRef<eng::Camera> ownCamera_;  // found once when outputCamera is empty
  CameraPose from_;                        // the previous camera's last pose, if it went away
  CameraPose shown_;
  float blendElapsed_ = 0;
  bool blending_ = false;
  bool hasShown_ = false;
};

}  // namespace Ovix::MoxaToolkit::CameraRig
