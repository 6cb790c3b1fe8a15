#include "engine/physics/box_collider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <glm/glm.hpp>

namespace eng {

void BoxCollider::set_center(const Vector3& c) {
  center_ = c;
  Refresh();
}

void BoxCollider::set_size(const Vector3& s) {
  size_ = s;
  Refresh();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& lossyScale) {
  builtSize_ = size_;
  const Vector3 half = glm::abs(size_ * lossyScale) * 0.5f;
  auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // Bullet keeps the margin inside the box; a margin wider than a thin box would round it off.
  const float thinnest = std::min({half.x, half.y, half.z});
  if (thinnest < shape->getMargin()) shape->setMargin(std::max(thinnest, 0.0f));
  return shape;
}

}  // namespace eng
