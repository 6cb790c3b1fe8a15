#pragma once
#include "engine/physics/collider.h"

namespace eng {

// A capsule along a local axis (direction 0 = X, 1 = Y, 2 = Z) of total height `height`,
// caps included. The height scales with that axis, the radius with the larger of the others.
class CapsuleCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void set_center(const Vector3& c);
  float radius() const { return radius_; }
  void set_radius(float r);
  float height() const { return height_; }
  void set_height(float h);
  int direction() const { return direction_; }
  void set_direction(int axis);

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("center", center_);
    v("radius", radius_);
    v("height", height_);
    v("direction", direction_);
  }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& lossyScale) override;
  bool ShapeOutdated() const override {
    return radius_ != builtRadius_ || height_ != builtHeight_ || direction_ != builtDirection_;
  }
  Vector3 shapeCenter() const override { return center_; }

 private:
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
  float builtRadius_ = -1.0f;
  float builtHeight_ = -1.0f;
  int builtDirection_ = -1;
};

}  // namespace eng
