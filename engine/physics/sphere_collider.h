#pragma once
#include "engine/physics/collider.h"

namespace eng {

// A sphere centred on center; the radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void set_center(const Vector3& c);
  float radius() const { return radius_; }
  void set_radius(float r);

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("center", center_);
    v("radius", radius_);
  }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& lossyScale) override;
  bool ShapeOutdated() const override { return radius_ != builtRadius_; }
  Vector3 shapeCenter() const override { return center_; }

 private:
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
  float builtRadius_ = -1.0f;
};

}  // namespace eng
