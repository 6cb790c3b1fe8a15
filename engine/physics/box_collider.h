#pragma once
#include "engine/physics/collider.h"

namespace eng {

// A box of the given size centred on center, in the object's local space (scaled with it).
class BoxCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void set_center(const Vector3& c);
  const Vector3& size() const { return size_; }
  void set_size(const Vector3& s);

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("center", center_);
    v("size", size_);
  }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& lossyScale) override;
  bool ShapeOutdated() const override { return size_ != builtSize_; }
  Vector3 shapeCenter() const override { return center_; }

 private:
  Vector3 center_{0.0f};
  Vector3 size_{1.0f};
  Vector3 builtSize_{0.0f};
};

}  // namespace eng
