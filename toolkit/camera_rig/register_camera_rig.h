#pragma once

namespace Ovix::MoxaToolkit::CameraRig {

// Component types of the camera rig, for the loaders.
void RegisterCameraRigComponents();

}  // namespace Ovix::MoxaToolkit::CameraRig
