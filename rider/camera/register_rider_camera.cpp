/*
 * Registers the camera controller and the time manager as component types with the engine's
 * registry.
 */
#include "rider/camera/register_rider_camera.h"

#include "engine/core/component_type.h"
#include "rider/camera/cam_controller.h"
#include "rider/camera/time_manager.h"

void RegisterRiderCamera() {
  eng::ComponentRegistry::Register<CamController>();
  eng::ComponentRegistry::Register<TimeManager>();
}
