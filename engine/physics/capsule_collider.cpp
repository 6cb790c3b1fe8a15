/*
 * Setters store a parameter and call Refresh. BuildShape turns the parameters and world scale into
 * a Bullet capsule and records the values it used. ShapeOutdated compares those, so changes
 * through Reflect, which bypasses the setters, are noticed too.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/debug.h"

namespace eng {

void CapsuleCollider::set_center(const Vector3& c) {
  center_ = c;
  Refresh();
}

void CapsuleCollider::set_radius(float r) {
  radius_ = r;
  Refresh();
}

void CapsuleCollider::set_height(float h) {
  height_ = h;
  Refresh();
}

void CapsuleCollider::set_direction(int axis) {
  if (axis < 0 || axis > 2) {
    Debug::LogError("CapsuleCollider.direction must be 0 (X), 1 (Y) or 2 (Z), got " + std::to_string(axis), this);
    return;
  }
  direction_ = axis;
  Refresh();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& s) {
  builtRadius_ = radius_;
  builtHeight_ = height_;
  builtDirection_ = direction_;
  // Reflect can store an unchecked direction, and axis must index a.
  const int axis = std::clamp(direction_, 0, 2);
  const Vector3 a = glm::abs(s);
  const float along = a[axis];
  const float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
  // With scale (1, 2, 3), axis 1, radius 0.5 and height 2, r is 1.5 and the cylinder 4 - 3 = 1.
  const float r = std::abs(radius_) * across;
  // Bullet's height is the cylinder between the caps; a capsule shorter than its caps is a sphere.
  const float cylinder = std::max(std::abs(height_) * along - 2.0f * r, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace eng
