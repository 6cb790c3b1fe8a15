#include "track/objects/destructible_part.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "toolkit/random/moxa_random.h"

namespace {

// A point inside the unit ball from the global generator (uniform: the cube root spreads the
// radius over the volume).
eng::Vector3 InsideUnitBall() {
  using Ovix::MoxaToolkit::MoxaRandom;
  const float phi = 2.0f * 3.14159265f * MoxaRandom::Value();
  const float cosTheta = 2.0f * MoxaRandom::Value() - 1.0f;
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float r = std::cbrt(MoxaRandom::Value());
  return {std::cos(phi) * sinTheta * r, std::sin(phi) * sinTheta * r, cosTheta * r};
}

}  // namespace

void DestructiblePart::Awake() {
  awoken_ = true;
  restPosition_ = transform().localPosition();
  restRotation_ = transform().localRotation();
}

bool DestructiblePart::Launch(float time) {
  eng::Rigidbody* rb = GetComponent<eng::Rigidbody>();
  if (!rb) rb = gameObject().AddComponent<eng::Rigidbody>();
  if (!rb) return false;
  rb->set_mass(mass);
  rb->set_isKinematic(false);
  isInit = true;
  remaining_ = time;
  const eng::Vector3 spread = InsideUnitBall() * (strength * randomRatio);
  rb->set_velocity(spread - transform().forward() * strength);
  return true;
}

void DestructiblePart::Update() {
  if (!isInit || remaining_ <= 0.0f) return;
  remaining_ -= eng::Time::deltaTime();
  if (remaining_ <= 0.0f) gameObject().SetActive(false);
}

void DestructiblePart::OnRelease() {
  // Back in place and at rest for the view's next break.
  isInit = false;
  remaining_ = 0.0f;
  if (!awoken_) return;  // never shown: still where the template put it
  transform().SetLocalPositionAndRotation(restPosition_, restRotation_);
  if (auto* rb = GetComponent<eng::Rigidbody>()) {
    rb->set_velocity(eng::Vector3(0));
    rb->set_angularVelocity(eng::Vector3(0));
  }
  gameObject().SetActive(true);
}
