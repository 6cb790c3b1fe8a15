/*
 * Copies the view camera's position and rotation onto this object on each late update while the
 * virtual camera has a follow target.
 */
#include "game/camera_pose_keeper.h"

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/serial/register_component.h"
#include "toolkit/camera_rig/virtual_camera.h"

using Ovix::MoxaToolkit::CameraRig::VirtualCamera;

void CameraPoseKeeper::LateUpdate() {
  // The lookup repeats on later frames until it finds one, then the stored reference is reused.
  if (!virtualCamera && !own_) own_ = GetComponent<VirtualCamera>();
  VirtualCamera* vcam = virtualCamera ? virtualCamera.get() : own_.get();
  eng::Camera* cam = view ? view.get() : eng::Camera::main();
  if (!vcam || !cam || !vcam->follow) return;
  transform().SetPositionAndRotation(cam->transform().position(), cam->transform().rotation());
}

void RegisterCameraPoseKeeper() { eng::RegisterComponent<CameraPoseKeeper>(); }
