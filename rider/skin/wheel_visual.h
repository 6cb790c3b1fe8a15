#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/math/types.h"
#include "engine/physics/layer_mask.h"

// One wheel of a skin: its suspension follows the ground under it, it spins with the rider's
// speed and, for a front wheel, turns with the steering. Sits on the wheel's pivot node, which
// stays fixed to the body; moveObject (below it) rides the suspension and rotateMesh spins.
class WheelVisual : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Transform> moveObject;
  eng::ObjectRef<eng::Transform> rotateMesh;
  float suspensionLength = 0.5f;
  float wheelRadius = 0.3f;
  eng::LayerMask groundLayer;
  float smoothTime = 0.05f;
  float maxRotationSpeed = 720.0f;  // degrees per second at full speed
  bool isSteeringWheel = false;
  float maxSteeringAngle = 30.0f;
  eng::Vector3 defaultLocalPos{0.0f};
  float currentVelocityY = 0.0f;
  float currentSpeed = 0.0f;  // 0..1
  float currentSteeringAngle = 0.0f;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("moveObject", moveObject);
    v("rotateMesh", rotateMesh);
    v("suspensionLength", suspensionLength);
    v("wheelRadius", wheelRadius);
    v("groundLayer", groundLayer);
    v("smoothTime", smoothTime);
    v("maxRotationSpeed", maxRotationSpeed);
    v("isSteeringWheel", isSteeringWheel);
    v("maxSteeringAngle", maxSteeringAngle);
    v("defaultLocalPos", defaultLocalPos);
    v("currentVelocityY", currentVelocityY);
    v("currentSpeed", currentSpeed);
    v("currentSteeringAngle", currentSteeringAngle);
  }

  void UpdateSpeed(float speed);
  void UpdateSteering(float direction);
  void SetupWheel() {}

  // How far the ground pushes the wheel up now (0 when there is no ground in reach).
  float SuspensionOffset() const;

  void Start() override;
  // After the frame's Update, so the speed and steering given this frame apply at once.
  void LateUpdate() override;

 private:
  void UpdateSuspension(float dt);
  void UpdateSpin(float dt);
};
