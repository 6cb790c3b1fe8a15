/*
 * Shakes cameras found by id, for the length of one render at a time. Shake looks up the targets
 * and StartShake draws one random offset and sets the end time. For each frame OnPreRender moves
 * the transform and OnPostRender puts it back, so code running between frames sees the unshaken
 * position. The end of a shake is noticed in OnPostRender, after the frame has been drawn.
 */
#include "toolkit/fx/fx_cam_shake.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "toolkit/random/seeded_random.h"

namespace Ovix::MoxaToolkit {

namespace {

// The registry and the shake generator belong to the world; the generator is seeded from the
// platform clock at first use, so shakes differ between runs but tests can pin the clock.
struct ShakeRegistry {
  std::vector<eng::ObjectRef<FXCamShake>> list;
  std::unique_ptr<SeededRandom> random;
};

ShakeRegistry& Registry() { return eng::World::Get().Service<ShakeRegistry>(); }

SeededRandom& Random() {
  auto& r = Registry();
  if (!r.random) {
    int64_t ticks = eng::PlatformServices::Get().clock().UtcNowTicks();
    // Folds the upper half of the 64-bit tick count into the lower, so both halves affect the
    // 32-bit seed.
    r.random = std::make_unique<SeededRandom>(static_cast<int32_t>(ticks ^ (ticks >> 32)));
  }
  return *r.random;
}

// Equal bounds give exactly that value whatever is drawn, which is how a definition fixes its
// offset.
float Uniform(float a, float b) { return a + (b - a) * static_cast<float>(Random().NextDouble()); }

}  // namespace

const std::vector<eng::ObjectRef<FXCamShake>>& FXCamShake::CamShakeList() { return Registry().list; }

void FXCamShake::OnEnable() { Registry().list.emplace_back(this); }

void FXCamShake::OnDisable() {
  auto& list = Registry().list;
  list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r || r.get() == this; }),
             list.end());
}

void FXCamShake::Shake(const std::string& targetId, FXCamShakeDef* def) {
  if (!def) return;
  // Copy: a shake could enable or disable cameras through the list's owners.
  auto list = Registry().list;
  for (auto& ref : list)
    if (FXCamShake* s = ref.get(); s && s->id == targetId) s->StartShake(*def);
}

// Calling this during a shake replaces the offset, definition and end time; shakes do not add up.
void FXCamShake::StartShake(FXCamShakeDef& def) {
  shaking = true;
  currentDef.Reset(&def);
  shakeEndTime = eng::Time::realtimeSinceStartup() + def.shakeDuration;
  const eng::Vector3& lo = def.shakeDeltaMin;
  const eng::Vector3& hi = def.shakeDeltaMax;
  shakeDelta = eng::Vector3(Uniform(lo.x, hi.x), Uniform(lo.y, hi.y), Uniform(lo.z, hi.z));
  // A number is drawn for mirroring only if the flag is set, so switching a flag changes the
  // sequence later shakes get.
  if (def.randomMirrorX && Random().NextDouble() < 0.5) shakeDelta.x = -shakeDelta.x;
  if (def.randomMirrorY && Random().NextDouble() < 0.5) shakeDelta.y = -shakeDelta.y;
  if (def.randomMirrorZ && Random().NextDouble() < 0.5) shakeDelta.z = -shakeDelta.z;
}

eng::Vector3 FXCamShake::OffsetAt(float now) const {
  const FXCamShakeDef* def = currentDef.get();
  if (!shaking || !def) return eng::Vector3(0);
  // Progress runs from 0 to 1. With a duration of 0.3 and 0.2 s left, p is 0.33; the default
  // global curve, falling from 1 to 0, gives 0.67, so a delta of 0.1 becomes 0.067. A duration of
  // zero counts as finished, and p can pass 1 on the last frame drawn.
  float p = def->shakeDuration > 0 ? 1 - (shakeEndTime - now) / def->shakeDuration : 1;
  float g = def->globalShakeCurve.Evaluate(p);
  return eng::Vector3(shakeDelta.x * g * def->xShakeCurve.Evaluate(p), shakeDelta.y * g * def->yShakeCurve.Evaluate(p),
                      shakeDelta.z * g * def->zShakeCurve.Evaluate(p));
}

void FXCamShake::OnPreRender() {
  if (!shaking) return;
  eng::Transform& t = transform();
  prevPos = t.position();
  applied_ = true;
  // The offset is in camera axes, so it is turned into world axes before being added.
  t.set_position(prevPos + t.TransformDirection(OffsetAt(eng::Time::realtimeSinceStartup())));
}

void FXCamShake::OnPostRender() {
  // Tests applied_ and not shaking, so the position is restored only if OnPreRender moved it, and
  // prevPos is never written back stale.
  if (applied_) {
    transform().set_position(prevPos);
    applied_ = false;
  }
  if (shaking && eng::Time::realtimeSinceStartup() > shakeEndTime) shaking = false;
}

void FXCamShakeDef::TestShake() { FXCamShake::Shake(targetTestId, this); }

}  // namespace Ovix::MoxaToolkit
