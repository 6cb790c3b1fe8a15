#include "race/camera/register_race_camera.h"

#include "engine/core/component_type.h"
#include "race/camera/cam_controller.h"
#include "race/camera/time_manager.h"

void RegisterRaceCamera() {
  eng::ComponentRegistry::Register<CamController>();
  eng::ComponentRegistry::Register<TimeManager>();
}
