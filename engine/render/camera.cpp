/*
 * Registers enabled cameras in the world's RenderScene and converts points between world, viewport
 * and screen space. Screen conversions go through viewport space and only add a scaling by the
 * pixel size, which comes from Screen. WorldToViewportPoint and ViewportToWorldPoint are inverses
 * and must change together: both work out the perspective from fieldOfView and aspect without
 * projectionMatrix.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/matrix.h"
#include "engine/math/vector3.h"
#include "engine/platform/screen.h"
#include "engine/render/render_scene.h"

namespace eng {

void Camera::OnEnable() { RenderScene::Add(world()->Service<RenderScene>().cameras, this); }
void Camera::OnDisable() { RenderScene::Remove(world()->Service<RenderScene>().cameras, this); }

Camera* Camera::main() {
  World* w = World::Current();
  if (!w) return nullptr;
  for (Camera* c : w->Service<RenderScene>().cameras)
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  World* w = World::Current();
  if (!w) return {};
  // Sorting a copy leaves the registration order, which main() follows, untouched; cameras of
  // equal depth keep that order too.
  std::vector<Camera*> list = w->Service<RenderScene>().cameras;
  std::stable_sort(list.begin(), list.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return list;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4x4 Camera::cameraToWorldMatrix() const {
  // Unit scale keeps distances true under a scaled object and the matrix invertible even if that
  // scale is 0.
  return Matrix::TRS(transform().position(), transform().rotation(), Vector3(1.0f));
}

Matrix4x4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

Matrix4x4 Camera::projectionMatrix() const {
  // The projection divides by f - n, so far is kept beyond near: near 5 and far 5 give f = 5.005.
  float n = std::max(nearClipPlane, 1e-4f);
  float f = std::max(farClipPlane, n * 1.001f);
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 v = Vector3(worldToCameraMatrix() * Vector4(world, 1.0f));
  // Half the view's height at distance 1, 0.577 for 60 degrees. A point 10 ahead and 5.77 up gets
  // y = 0.5 + 0.5 · 5.77 / (10 · 0.577) = 1, the top edge.
  float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  // A point on the camera plane has no projection; keep it finite rather than infinite.
  float z = std::fabs(v.z) < 1e-7f ? (v.z < 0 ? -1e-7f : 1e-7f) : v.z;
  // The z returned is the unclamped one. Behind the camera it is negative and x and y come out
  // mirrored, so look at z first.
  return Vector3(0.5f + 0.5f * v.x / (z * t * aspect()), 0.5f + 0.5f * v.y / (z * t), v.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  // Maps 0..1 to -1..1, times half the view's size at distance z. With z = 0 every point collapses
  // onto the camera's position.
  Vector3 v((viewport.x * 2.0f - 1.0f) * viewport.z * t * aspect(), (viewport.y * 2.0f - 1.0f) * viewport.z * t,
            viewport.z);
  return Vector3(cameraToWorldMatrix() * Vector4(v, 1.0f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  return Vector3(s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  return Vector3(v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z);
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  Vector3 onNear = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane));
  // Rays of a perspective view spread from the camera's position, so the offset from there to the
  // near-plane point is the direction.
  return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace eng
