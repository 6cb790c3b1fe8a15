/*
 * Matches the main camera's rotation, and keeps the last rotation while there is no main camera.
 */
#include "toolkit/utils/facing_camera.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace Ovix::MoxaToolkit {

void FacingCamera::Update() {
  if (const eng::Camera* cam = eng::Camera::main()) transform().set_rotation(cam->transform().rotation());
}

}  // namespace Ovix::MoxaToolkit
