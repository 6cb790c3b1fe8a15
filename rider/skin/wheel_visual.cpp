/*
 * Animates one wheel from the speed and steering values it is given. Steering turns the pivot at
 * once, while speed is only stored and used in LateUpdate, which first moves the suspension node
 * and then spins the mesh.
 */
#include "rider/skin/wheel_visual.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"

void WheelVisual::UpdateSpeed(float speed) { currentSpeed = std::clamp(speed, 0.0f, 1.0f); }

void WheelVisual::UpdateSteering(float direction) {
  if (!isSteeringWheel) return;
  currentSteeringAngle = std::clamp(direction, -1.0f, 1.0f) * maxSteeringAngle;
  eng::Vector3 e = transform().localEulerAngles();
  transform().set_localEulerAngles(eng::Vector3(e.x, currentSteeringAngle, e.z));
}

void WheelVisual::Start() {
  // The rest height that UpdateSuspension adds its offset to.
  if (moveObject) defaultLocalPos = moveObject->localPosition();
}

void WheelVisual::LateUpdate() {
  const float dt = eng::Time::deltaTime();
  UpdateSuspension(dt);
  UpdateSpin(dt);
}

float WheelVisual::SuspensionOffset() const {
  const eng::Vector3 up(0.0f, 1.0f, 0.0f);
  eng::RaycastHit hit;
  // The ray starts one suspension length above the pivot and ends one below, so with 0.5 and a
  // pivot at height 1 it covers 1.5 down to 0.5.
  if (!eng::Physics::Raycast(transform().position() + up * suspensionLength, -up, 2.0f * suspensionLength,
                             groundLayer.value, hit))
    return 0.0f;
  // Ground at 0.9 is hit at distance 0.6, giving 0.5 - 0.6 + 0.3 = 0.2.
  return std::clamp(suspensionLength - hit.distance + wheelRadius, -suspensionLength, suspensionLength);
}

void WheelVisual::UpdateSuspension(float dt) {
  if (!moveObject || dt <= 0.0f) return;
  // Close ground pushes the wheel up; it never hangs below its rest height.
  const float target = defaultLocalPos.y + std::max(SuspensionOffset(), 0.0f);
  eng::Vector3 p = moveObject->localPosition();
  p.y = eng::Mathf::SmoothDamp(p.y, target, currentVelocityY, smoothTime, eng::Mathf::Infinity, dt);
  moveObject->set_localPosition(p);
}

void WheelVisual::UpdateSpin(float dt) {
  if (!rotateMesh) return;
  rotateMesh->Rotate(eng::Vector3(currentSpeed * maxRotationSpeed * dt, 0.0f, 0.0f));
}
