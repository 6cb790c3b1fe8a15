/*
 * Stores the sphere's centre and radius, refreshes the collider when either is set, and builds the
 * Bullet shape from the radius and the object's scale.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace eng {

void SphereCollider::set_center(const Vector3& c) {
  center_ = c;
  Refresh();
}

void SphereCollider::set_radius(float r) {
  radius_ = r;
  Refresh();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& s) {
  // Keeps the unscaled radius, which ShapeOutdated compares with radius_.
  builtRadius_ = radius_;
  // Absolute values handle mirrored objects: scale (1, -3, 2) with radius 0.5 gives 1.5.
  const float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
  return std::make_unique<btSphereShape>(std::abs(radius_) * scale);
}

}  // namespace eng
