#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/render/camera.h"

namespace Ovix::MoxaToolkit::CameraRig {
class VirtualCamera;
}

// Keeps a virtual camera's own object where the view is while the camera follows a target. The
// rig places a camera without a follow target at its object, so when the race camera lets go
// of the rider (a lost race) the view stays where it was instead of jumping to that object.
class CameraPoseKeeper : public eng::Behaviour {
 public:
  eng::ObjectRef<Ovix::MoxaToolkit::CameraRig::VirtualCamera> virtualCamera;  // null: the one on this object
  eng::ObjectRef<eng::Camera> view;                                           // null: the main camera

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("virtualCamera", virtualCamera);
    v("view", view);
  }

  void LateUpdate() override;

 private:
  eng::ObjectRef<Ovix::MoxaToolkit::CameraRig::VirtualCamera> own_;  // found once when virtualCamera is empty
};

void RegisterCameraPoseKeeper();
