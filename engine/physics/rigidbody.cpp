/*
 * Holds a body's settings, velocities and per-step requests, and hands them to the PhysicsSystem
 * while system_ is set. Setters store the value first and then notify the system, so without one
 * they just change the field. Velocity and pose have two homes: the Bullet body when there is one,
 * otherwise this object's fields or its Transform. Forces and move targets are only collected
 * here, for the step to use.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_system.h"

namespace eng {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (system_) system_->Unregister(*this);
}

void Rigidbody::OnEnable() {
  if (World* w = world()) PhysicsSystem::Of(*w).Register(*this);
}

void Rigidbody::OnDisable() {
  if (system_) system_->Unregister(*this);
}

void Rigidbody::PushSettings() {
  if (system_) system_->UpdateBodySettings(*this);
}

void Rigidbody::set_mass(float m) {
  mass_ = m;
  PushSettings();
}

void Rigidbody::set_drag(float d) {
  drag_ = d;
  PushSettings();
}

void Rigidbody::set_angularDrag(float d) {
  angularDrag_ = d;
  PushSettings();
}

void Rigidbody::set_useGravity(bool g) {
  useGravity_ = g;
  PushSettings();
}

void Rigidbody::set_isKinematic(bool k) {
  // Setting the current mode again does nothing, so UpdateBodyMode runs on a real switch only.
  if (k == isKinematic_) return;
  isKinematic_ = k;
  if (system_) system_->UpdateBodyMode(*this);
}

void Rigidbody::set_constraints(RigidbodyConstraints c) {
  constraints_ = c;
  PushSettings();
}

void Rigidbody::set_freezeRotation(bool f) {
  const int rot = static_cast<int>(RigidbodyConstraints::FreezeRotation);
  const int c = static_cast<int>(constraints_);
  // Changes the rotation bits (112) alone: with FreezePositionX (2) set, true gives 114 and false
  // brings back 2.
  set_constraints(static_cast<RigidbodyConstraints>(f ? (c | rot) : (c & ~rot)));
}

Vector3 Rigidbody::velocity() const { return body_ ? bt::FromBt(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::set_velocity(const Vector3& v) {
  // With a body, a kinematic one ignores the call. The linear factor scales each axis, so an axis
  // whose factor is 0 gets no speed.
  if (!body_)
    velocity_ = v;
  else if (!isKinematic_)
    body_->setLinearVelocity(bt::ToBt(v) * body_->getLinearFactor());
}

Vector3 Rigidbody::angularVelocity() const {
  return body_ ? bt::FromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::set_angularVelocity(const Vector3& w) {
  if (!body_)
    angularVelocity_ = w;
  else if (!isKinematic_)
    body_->setAngularVelocity(bt::ToBt(w) * body_->getAngularFactor());
}

Vector3 Rigidbody::position() const {
  return body_ ? bt::FromBt(body_->getWorldTransform().getOrigin()) : transform().position();
}

void Rigidbody::set_position(const Vector3& p) {
  // Teleport takes a whole pose, so the current rotation is passed along to keep it.
  if (system_)
    system_->Teleport(*this, p, rotation());
  else
    transform().set_position(p);
}

Quaternion Rigidbody::rotation() const {
  return body_ ? bt::FromBt(body_->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::set_rotation(const Quaternion& q) {
  if (system_)
    system_->Teleport(*this, position(), glm::normalize(q));
  else
    transform().set_rotation(q);
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  if (isKinematic_) return;
  // The floor keeps the impulse division finite when the mass is zero.
  const float m = std::max(mass_, 1e-7f);
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += f;
      break;
    case ForceMode::Acceleration:
      // Converted to a force with the mass at call time: acceleration 3 on mass 2 adds 6.
      pendingForce_ += f * m;
      break;
    case ForceMode::Impulse:
      // Impulse 3 on mass 2 adds 1.5 m/s, with no step length involved.
      pendingDeltaV_ += f / m;
      break;
    case ForceMode::VelocityChange:
      pendingDeltaV_ += f;
      break;
  }
}

// A later call before the step replaces the target. Position and rotation have separate flags, so
// either can be requested alone.
void Rigidbody::MovePosition(const Vector3& p) {
  targetPosition_ = p;
  hasTargetPosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  targetRotation_ = glm::normalize(q);
  hasTargetRotation_ = true;
}

}  // namespace eng
