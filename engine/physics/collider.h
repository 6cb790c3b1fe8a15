#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/types.h"

class btCollisionObject;
class btCollisionShape;

namespace eng {

class PhysicsSystem;
class Rigidbody;
namespace detail {
struct WatchedTransform;
}

// Base of the collision shapes. A collider moves with the nearest Rigidbody on its object or an
// ancestor (as a part of that body), or is static when there is none. It is in the physics
// world while enabled and its object is active; a trigger (isTrigger) reports entries instead of
// colliding.
class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool trigger);
  Rigidbody* attachedRigidbody() const { return body_; }
  // World-space box around the shape as the physics world holds it; empty when not in it.
  Bounds bounds() const;
  // Whether a collision shape exists: built when the collider first joins the world.
  bool hasShape() const { return shape_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("isTrigger", isTrigger_);
  }

 protected:
  // Shape for the current parameters at the given world scale; null collides with nothing.
  // Records what it was built from, so ShapeOutdated() can tell when to build again.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& lossyScale) = 0;
  virtual bool ShapeOutdated() const = 0;
  // Local-space point the shape is centred on.
  virtual Vector3 shapeCenter() const { return Vector3(0.0f); }
  // Triangle of the source mesh for a triangle index reported by Bullet; -1 for primitives.
  virtual int SourceTriangle(int /*bulletTriangle*/) const { return -1; }
  // True when the shape is built from data that can change without the collider hearing of it
  // (a Mesh, through its version): checked every step rather than in the bounded audit.
  virtual bool ShapeFollowsSharedData() const { return false; }
  // Rebuilds at once when in the world, so queries see parameter changes immediately.
  void Refresh();

 private:
  friend class PhysicsSystem;

  PhysicsSystem* system_ = nullptr;  // set while registered
  Rigidbody* body_ = nullptr;        // the body this collider is a part of
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own static object or trigger ghost
  bool built_ = false;
  bool inCompound_ = false;
  bool attachedAsTrigger_ = false;
  Vector3 builtScale_{1.0f};
  Vector3 attachedCenter_{0.0f};
  detail::WatchedTransform* watch_ = nullptr;  // set while registered
  int syncedLayer_ = -1;
  // Placement relative to body_ (compound parts and body triggers).
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};

  bool isTrigger_ = false;
};

}  // namespace eng
