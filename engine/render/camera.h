#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/ray.h"
#include "engine/math/types.h"

namespace eng {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A perspective view. The view is left-handed like the world: the camera looks along its
// transform's +Z with +Y up; the projection flips Z into GL's clip space. Screen points are
// pixels with the origin at the bottom-left; viewport points run 0..1 the same way; the z of
// both is the distance in front of the camera along its forward axis.
class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;                  // cameras draw in increasing depth
  uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor);
    v("depth", depth);
    v("cullingMask", cullingMask);
  }

  // The enabled camera of an active object tagged "MainCamera" (the first registered), or null.
  static Camera* main();
  // Enabled cameras of active objects, by depth.
  static std::vector<Camera*> allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Matrix4x4 cameraToWorldMatrix() const;  // rotation and position; scale ignored
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the point, away from the camera.
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
