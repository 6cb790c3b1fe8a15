/*
 * Registers the rig's three component types with the engine in a single call, so that loaders can
 * handle virtual cameras, the brain and the sight line component.
 */
#include "toolkit/camera_rig/register_camera_rig.h"

#include "engine/core/component_type.h"
#include "engine/physics/layer_mask_io.h"
#include "engine/serial/register_component.h"
#include "toolkit/camera_rig/camera_brain.h"
#include "toolkit/camera_rig/clear_sight_line.h"
#include "toolkit/camera_rig/virtual_camera.h"

namespace Ovix::MoxaToolkit::CameraRig {

void RegisterCameraRigComponents() {
  eng::RegisterComponent<VirtualCamera>();
  eng::RegisterComponent<CameraBrain>();
  eng::RegisterComponent<ClearSightLine>();
}

}  // namespace Ovix::MoxaToolkit::CameraRig
