#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

class btCompoundShape;
class btRigidBody;

namespace eng {

class Collider;
class PhysicsSystem;
namespace detail {
struct WatchedTransform;
}

// How AddForce changes the velocity at the next step (m = mass, dt = step length).
enum class ForceMode {
  Force = 0,           // v += F / m * dt
  Impulse = 1,         // v += J / m
  VelocityChange = 2,  // v += dv
  Acceleration = 5,    // v += a * dt
};

// Axes a body may not move along or turn about (world axes); combine with |.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A body moved by the physics step (or, when kinematic, by MovePosition/MoveRotation and its
// Transform). Colliders on its object and its descendants are its parts. Code that writes the
// Transform teleports the body at the next step; the step writes the body back to the Transform.
class Rigidbody : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void set_mass(float m);
  // Linear damping per second: v *= 1 / (1 + drag * dt) each step.
  float drag() const { return drag_; }
  void set_drag(float d);
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void set_useGravity(bool g);
  bool isKinematic() const { return isKinematic_; }
  void set_isKinematic(bool k);
  RigidbodyConstraints constraints() const { return constraints_; }
  void set_constraints(RigidbodyConstraints c);
  bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
  void set_freezeRotation(bool f);

  Vector3 velocity() const;
  void set_velocity(const Vector3& v);
  // Radians per second about world axes.
  Vector3 angularVelocity() const;
  void set_angularVelocity(const Vector3& w);

  // The body's own pose (which the Transform follows after each step). Setting it teleports.
  Vector3 position() const;
  void set_position(const Vector3& p);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& q);

  // Takes effect at the next step; ignored by kinematic bodies.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // Kinematic bodies travel to the target during the next step, carrying what they touch;
  // dynamic bodies are teleported there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("mass", mass_);
    v("drag", drag_);
    v("angularDrag", angularDrag_);
    v("useGravity", useGravity_);
    v("isKinematic", isKinematic_);
    v("constraints", constraints_);
  }

 private:
  friend class PhysicsSystem;
  friend class Collider;
  void PushSettings();

  PhysicsSystem* system_ = nullptr;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> parts_;               // solid colliders in the compound
  std::vector<Collider*> triggers_;            // trigger colliders riding on the body
  detail::WatchedTransform* watch_ = nullptr;  // set while registered
  bool poseChanged_ = false;                   // Transform written by code since the last push: teleport
  bool writtenBack_ = false;                   // pose written to the Transform by the current step
  bool movedByCode_ = false;                   // kinematic pose set since the last write-back
  bool hasTargetPosition_ = false;
  bool hasTargetRotation_ = false;
  Vector3 targetPosition_{0.0f};
  Quaternion targetRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 pendingForce_{0.0f};   // world force for the next step (N)
  Vector3 pendingDeltaV_{0.0f};  // velocity change for the next step (m/s)
  float appliedDampingDt_ = 0;   // step length the Bullet damping was derived for
  // The settings Bullet last got, to notice fields written without the setters (inspector).
  struct Settings {
    float mass, drag, angularDrag;
    bool useGravity, isKinematic;
    RigidbodyConstraints constraints;
    bool operator==(const Settings&) const = default;
  };
  Settings settings() const { return {mass_, drag_, angularDrag_, useGravity_, isKinematic_, constraints_}; }
  Settings applied_{};
  // Held while not in the world.
  Vector3 velocity_{0.0f};
  Vector3 angularVelocity_{0.0f};

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
};

}  // namespace eng
