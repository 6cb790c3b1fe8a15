#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/core/reflect_refs.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/render/material.h"

namespace eng {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShape { Cone, Sphere };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// A value drawn uniformly between min and max for each particle (a constant when equal).
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;
  constexpr ParticleRange() = default;
  constexpr ParticleRange(float v) : min(v), max(v) {}
  constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

// count particles at time (seconds into each cycle), repeated cycles times every interval.
struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;

  template <class V>
  void Reflect(V& v) {
    v("time", time);
    v("count", count);
    v("cycles", cycles);
    v("interval", interval);
  }
};

struct Particle {
  Vector3 position{0.0f};  // world or emitter-local, per the simulation space
  Vector3 velocity{0.0f};
  Color startColor = Color::white;
  float startSize = 1.0f;
  float lifetime = 1.0f;
  float age = 0.0f;
};

// CPU particles drawn as camera-facing quads. The simulation runs in LateUpdate whether or not
// anything is drawn, so headless runs and tests see the same particles as a window does.
class ParticleSystem : public Behaviour {
 public:
  // Main
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  ParticleRange startLifetime{5.0f};
  ParticleRange startSpeed{5.0f};
  ParticleRange startSize{1.0f};
  Color startColor = Color::white;
  float gravityModifier = 0.0f;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  int maxParticles = 1000;
  // Emission
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  // Shape: a cone along the emitter's +Z (angle, base radius) or a sphere (radius).
  ParticleSystemShape shape = ParticleSystemShape::Cone;
  float shapeAngle = 25.0f;
  float shapeRadius = 1.0f;
  // Over lifetime: colour from start to start × endColor, size from 1 to endSize.
  bool colorOverLifetime = false;
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float endSize = 1.0f;
  // Renderer: null uses the built-in soft additive sprite.
  ObjectRef<Material> material;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("duration", duration);
    v("looping", looping);
    v("playOnAwake", playOnAwake);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startColor", startColor);
    v("gravityModifier", gravityModifier);
    v("simulationSpace", simulationSpace);
    v("maxParticles", maxParticles);
    v("rateOverTime", rateOverTime);
    v("bursts", bursts);
    v("shape", shape);
    v("shapeAngle", shapeAngle);
    v("shapeRadius", shapeRadius);
    v("colorOverLifetime", colorOverLifetime);
    v("endColor", endColor);
    v("endSize", endSize);
    v("material", material);
  }

  void Play();
  void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear();
  // Emits count particles now, playing or not.
  void Emit(int count);
  // Advances the simulation by dt seconds (LateUpdate calls it with the frame's game time).
  void Simulate(float dt);

  // Playing from Play() until Stop(), or until a non-looping system's particles are all gone.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

  // For drawing: a particle's world position, colour and size now.
  Vector3 WorldPosition(const Particle& p) const;
  Color CurrentColor(const Particle& p) const;
  float CurrentSize(const Particle& p) const;
  Bounds WorldBounds() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void EmitOne(float age, const Vector3& emitterFrom, const Vector3& emitterTo, float t);
  float Draw(const ParticleRange& r);
  float Uniform01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool hasLastPosition_ = false;
  bool cycleStart_ = false;  // bursts at time 0 of the cycle are still due
  float time_ = 0.0f;
  double emitAccumulator_ = 0.0;
  Vector3 lastEmitterPosition_{0.0f};
  std::minstd_rand rng_;
  bool seeded_ = false;
};

}  // namespace eng
