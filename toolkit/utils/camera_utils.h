#pragma once

namespace eng {
class Camera;
}

namespace Ovix::MoxaToolkit {

// Frustum sizes of a perspective camera looking along +Z, measured at a world depth z.
struct CameraUtils {
  struct CamBounds {
    float top = 0.0f;  // world heights of the frustum's top and bottom edges at that depth
    float bottom = 0.0f;
  };

  static CamBounds GetCamBounds(const eng::Camera& cam, float z);
  // 2 × |zc − z| × tan(fov / 2), fov the vertical field of view.
  static float GetFrustumHeightAtZ(const eng::Camera& cam, float z);
  static float GetFrustumWidthAtZ(const eng::Camera& cam, float z);
  // The camera depth at which the view is exactly `width` wide at depth z (the camera in front
  // of z, on the −Z side).
  static float GetCamZForFrustumWidthAtZ(const eng::Camera& cam, float z, float width);
};

}  // namespace Ovix::MoxaToolkit
