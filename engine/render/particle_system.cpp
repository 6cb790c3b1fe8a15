#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/render/render_scene.h"

namespace eng {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::Awake() {
  if (!seeded_) {
    // Per-system stream: reproducible for a given scene, independent of other systems.
    rng_.seed(static_cast<uint32_t>(InstanceId()) * 2654435761u + 12345u);
    seeded_ = true;
  }
}

void ParticleSystem::OnEnable() {
  RenderScene::Add(world()->Service<RenderScene>().particleSystems, this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  RenderScene::Remove(world()->Service<RenderScene>().particleSystems, this);
  // A disabled system keeps nothing alive; re-enabling starts afresh.
  playing_ = emitting_ = false;
  particles_.clear();
  hasLastPosition_ = false;
}

void ParticleSystem::Play() {
  if (!seeded_) Awake();
  // Room for the steady count (rate × longest life, plus the bursts), so a playing system does
  // not grow its list frame after frame as the count reaches new highs.
  double steady = static_cast<double>(rateOverTime) * std::max(startLifetime.min, startLifetime.max) * 1.25 + 16.0;
  for (const ParticleBurst& b : bursts) steady += static_cast<double>(b.count) * std::max(1, b.cycles);
  particles_.reserve(static_cast<size_t>(std::clamp(steady, 0.0, static_cast<double>(std::max(0, maxParticles)))));
  if (!playing_ || !emitting_) {
    if (!emitting_) {
      time_ = 0.0f;
      emitAccumulator_ = 0.0;
      cycleStart_ = true;
    }
    playing_ = emitting_ = true;
    hasLastPosition_ = false;
  }
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
  emitting_ = false;
  playing_ = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

float ParticleSystem::Uniform01() {
  return static_cast<float>(rng_() - rng_.min()) / static_cast<float>(rng_.max() - rng_.min());
}

float ParticleSystem::Draw(const ParticleRange& r) {
  return r.min == r.max ? r.min : r.min + (r.max - r.min) * Uniform01();
}

void ParticleSystem::Emit(int count) {
  if (!seeded_) Awake();
  Vector3 here = transform().position();
  for (int i = 0; i < count; ++i) EmitOne(0.0f, here, here, 1.0f);
}

// age: time already lived this step; the emitter position is interpolated at t in [0, 1] over
// the step, so a moving emitter leaves an even stream rather than clumps.
void ParticleSystem::EmitOne(float age, const Vector3& from, const Vector3& to, float t) {
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
  Particle p;
  Vector3 localPos(0.0f), localDir(0.0f, 0.0f, 1.0f);
  if (shape == ParticleSystemShape::Sphere) {
    Vector3 d;
    do {
      d = Vector3(Uniform01() * 2 - 1, Uniform01() * 2 - 1, Uniform01() * 2 - 1);
    } while (Vec3::SqrMagnitude(d) > 1.0f || Vec3::SqrMagnitude(d) < 1e-6f);
    localDir = Vec3::Normalized(d);
    localPos = d * shapeRadius;
  } else {
    float a = Uniform01() * 2.0f * Mathf::PI;
    float r = std::sqrt(Uniform01());
    Vector2 disk(std::cos(a) * r, std::sin(a) * r);
    localPos = Vector3(disk * shapeRadius, 0.0f);
    float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
    localDir = Vec3::Normalized(Vector3(disk * spread, 1.0f));
  }
  float speed = Draw(startSpeed);
  p.lifetime = std::max(1e-4f, Draw(startLifetime));
  p.startSize = Draw(startSize);
  p.startColor = startColor;
  p.age = age;
  if (simulationSpace == ParticleSystemSimulationSpace::World) {
    const Transform& tr = transform();
    Vector3 emitter = Vec3::Lerp(from, to, t);
    p.position = emitter + tr.TransformVector(localPos);
    p.velocity = tr.TransformDirection(localDir) * speed;
    p.velocity.y -= kGravity * gravityModifier * age;
  } else {
    p.position = localPos;
    p.velocity = localDir * speed;
  }
  p.position += p.velocity * age;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (!seeded_) Awake();
  if (dt < 0) dt = 0;
  // Age and move what exists.
  Vector3 g(0.0f, -kGravity * gravityModifier, 0.0f);
  if (simulationSpace == ParticleSystemSimulationSpace::Local && gravityModifier != 0.0f)
    g = transform().InverseTransformDirection(g);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  Vector3 here = transform().position();
  Vector3 from = hasLastPosition_ ? lastEmitterPosition_ : here;
  lastEmitterPosition_ = here;
  hasLastPosition_ = true;

  if (emitting_ && dt > 0) {
    // Over time: the accumulator carries fractions across frames; the tiny bias keeps rate × time
    // from losing the last particle to rounding.
    emitAccumulator_ += static_cast<double>(std::max(0.0f, rateOverTime)) * dt;
    int n = static_cast<int>(std::floor(emitAccumulator_ + 1e-6));
    emitAccumulator_ -= n;
    for (int i = 0; i < n; ++i) {
      float frac = (static_cast<float>(i) + 1.0f) / static_cast<float>(n);  // emission point in the step
      EmitOne(dt * (1.0f - frac), from, here, frac);
    }
    // Bursts whose time falls in (a, b] of a cycle ([a, b] at the start of a cycle); a step
    // that crosses the end of a looping cycle fires the rest in the next one.
    auto fire = [&](float a, float b, bool includeA, float stepEnd) {
      for (const auto& burst : bursts)
        for (int c = 0; c < std::max(1, burst.cycles); ++c) {
          float bt = burst.time + static_cast<float>(c) * burst.interval;
          if ((bt > a || (includeA && bt == a)) && bt <= b && bt <= duration) {
            float age = std::clamp(stepEnd - bt, 0.0f, dt);
            for (int k = 0; k < burst.count; ++k) EmitOne(age, from, here, 1.0f - age / dt);
          }
        }
    };
    float t0 = time_, t1 = time_ + dt;
    fire(t0, std::min(t1, duration), cycleStart_, t1);
    cycleStart_ = false;
    // Frame deltas summed in floats land a hair either side of the cycle's end.
    if (t1 + 1e-5f >= duration) {
      if (looping && duration > 0) {
        float rest = std::max(0.0f, std::fmod(t1 - duration, duration));
        fire(0.0f, rest, true, rest);
        time_ = rest;
      } else {
        emitting_ = false;
        time_ = duration;
      }
    } else {
      time_ = t1;
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::LateUpdate() {
  if (!playing_ && particles_.empty()) return;
  Simulate(Time::deltaTime());
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (simulationSpace == ParticleSystemSimulationSpace::World) return p.position;
  return transform().TransformPoint(p.position);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  if (!colorOverLifetime) return p.startColor;
  float u = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.startColor * Color::Lerp(Color::white, endColor, u);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  float u = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.startSize * Mathf::Lerp(1.0f, endSize, u);
}

Bounds ParticleSystem::WorldBounds() const {
  if (particles_.empty()) return Bounds(transform().position(), Vector3(0.0f));
  Vector3 first = WorldPosition(particles_[0]);
  Bounds b(first, Vector3(0.0f));
  float maxSize = 0.0f;
  for (const auto& p : particles_) {
    b.Encapsulate(WorldPosition(p));
    maxSize = std::max(maxSize, CurrentSize(p));
  }
  b.Expand(maxSize);
  return b;
}

}  // namespace eng
