/*
 * Derives view sizes from the distance to the camera and the tangent of half the vertical field of
 * view; widths are heights times the aspect ratio.
 */
#include "toolkit/utils/camera_utils.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace Ovix::MoxaToolkit {

namespace {
float TanHalfFov(const eng::Camera& cam) { return std::tan(glm::radians(cam.fieldOfView) * 0.5f); }
}  // namespace

float CameraUtils::GetFrustumHeightAtZ(const eng::Camera& cam, float z) {
  const float zc = cam.transform().position().z;
  // The absolute distance gives the same height for depths on either side of the camera.
  return 2.0f * std::abs(zc - z) * TanHalfFov(cam);
}

float CameraUtils::GetFrustumWidthAtZ(const eng::Camera& cam, float z) {
  return GetFrustumHeightAtZ(cam, z) * cam.aspect();
}

CameraUtils::CamBounds CameraUtils::GetCamBounds(const eng::Camera& cam, float z) {
  const float y = cam.transform().position().y;
  const float h = GetFrustumHeightAtZ(cam, z);
  return {y + h * 0.5f, y - h * 0.5f};
}

float CameraUtils::GetCamZForFrustumWidthAtZ(const eng::Camera& cam, float z, float width) {
  // Inverts the width formula: with a 90 degree field of view, aspect 2, z = 0 and width 20, the
  // camera goes to 0 - 20 / (2 * 1 * 2) = -5.
  return z - width / (2.0f * TanHalfFov(cam) * cam.aspect());
}

}  // namespace Ovix::MoxaToolkit
