/*
 * Drives the demo's moving objects each frame. The ball is placed straight from the slope's
 * formulas, with no state beyond its z and roll angle, while the camera and the effects take their
 * position from a target transform and do nothing when it is missing.
 */
#include "engine/render/demo/demo_behaviours.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/trail_renderer.h"

namespace eng::demo {

void DemoRoller::Update() {
  float dt = Time::deltaTime();
  z += speed * dt;
  if (z > slope.length - 10.0f) {
    z = 5.0f;
    // Jumping back to the top must not leave a ribbon across the whole slope.
    for (auto* trail : gameObject().GetComponentsInChildren<TrailRenderer>()) trail->Clear();
  }
  Vector3 t = slope.Tangent(z);
  Vector3 side = Vec3::Normalized(Vec3::Cross(Vector3(0, 1, 0), t));
  float weave = std::sin(z / 9.0f) * slope.pisteWidth * 0.3f;
  Vector3 up = Vec3::Normalized(Vec3::Cross(t, side));
  transform().set_position(slope.Centre(z) + side * weave + up * radius);
  // Distance over radius gives radians, turned into degrees: 14 units a second on a 0.5 radius is
  // 28 radians, about 1604 degrees, a second.
  roll_ += speed * dt / radius * 57.29578f;
  transform().set_rotation(Quat::LookRotation(t) * Quat::Euler(roll_, 0, 0));
}

void DemoFollowCamera::LateUpdate() {
  Transform* t = target.get();
  if (!t) return;
  Vector3 goal = t->position() + offset;
  // The first frame jumps to the goal, as damping from the spawn point would sweep the camera
  // across the scene.
  if (!placed_) {
    transform().set_position(goal);
    placed_ = true;
  } else {
    transform().set_position(
        Vec3::SmoothDamp(transform().position(), goal, velocity_, smoothTime, 1e9f, Time::deltaTime()));
  }
  transform().LookAt(t->position() + Vector3(0, -1.0f, 8.0f));
}

void DemoFxFollower::LateUpdate() {
  Transform* t = target.get();
  if (!t) return;
  transform().set_position(t->position() - Vector3(0, 0.35f, 0));
  Vector3 back = -t->forward();
  transform().set_rotation(Quat::LookRotation(Vec3::Normalized(Vector3(back.x, 0.8f, back.z))));
}

void DemoSpinner::Update() { transform().Rotate(Vector3(0, degreesPerSecond * Time::deltaTime(), 0)); }

}  // namespace eng::demo
