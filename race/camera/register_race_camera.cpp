/*
 * Registers the race's camera controller and time manager, which must happen before a loader meets
 * either type.
 */
#include "race/camera/register_race_camera.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
#include "race/camera/cam_controller.h"
#include "race/camera/time_manager.h"

void RegisterRaceCamera() {
  eng::RegisterComponent<CamController>();
  eng::RegisterComponent<TimeManager>();
}
