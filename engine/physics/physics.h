#pragma once
#include "engine/math/mathf.h"
#include "engine/math/ray.h"
#include "engine/math/types.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"

namespace eng {

// Queries and settings of the current world's physics.
class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = kDefaultRaycastLayers;
  static constexpr int AllLayers = kAllLayers;

  // World gravity, (0, -9.81, 0) unless set.
  static Vector3 gravity();
  static void set_gravity(const Vector3& g);

  // Nearest non-trigger collider on the layers of layerMask along the ray, within maxDistance.
  // No hit for a zero or non-finite direction, or a negative or zero length. Colliders moved by
  // code since the last step are seen where the last step left them (see SyncTransforms).
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hitInfo);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers);

  // Pushes transforms written by code to the physics world now instead of at the next step.
  static void SyncTransforms();
};

}  // namespace eng
