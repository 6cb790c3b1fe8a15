#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/render/demo/demo_slope.h"

namespace eng {
class TrailRenderer;
}

namespace eng::demo {

// Rolls its object down the demo slope at a steady speed, weaving across the piste, and starts
// again at the top when it reaches the bottom.
// PHYSICS: once engine/physics is in, the ball gets a Rigidbody and a SphereCollider and the
// slope a MeshCollider on the "ground" layer; this component is then removed (or only resets the
// ball at the bottom).
class DemoRoller : public Behaviour {
 public:
  DemoSlope slope;
  float speed = 14.0f;
  float radius = 0.5f;
  float z = 5.0f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("speed", speed);
    v("radius", radius);
    v("z", z);
  }
  void Update() override;

 private:
  float roll_ = 0.0f;
};

// Keeps the camera behind and above a target, looking a little ahead of it.
class DemoFollowCamera : public Behaviour {
 public:
  ObjectRef<Transform> target;
  Vector3 offset{0.0f, 4.0f, -9.0f};
  float smoothTime = 0.25f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("target", target);
    v("offset", offset);
    v("smoothTime", smoothTime);
  }
  void LateUpdate() override;

 private:
  Vector3 velocity_{0.0f};
  bool placed_ = false;
};

// Keeps effects (trail, spray) at a target without taking on its spin: placed just below it,
// turned to spray backwards and up from its travel.
class DemoFxFollower : public Behaviour {
 public:
  ObjectRef<Transform> target;
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("target", target);
  }
  void LateUpdate() override;
};

// Turns its object about its own up axis.
class DemoSpinner : public Behaviour {
 public:
  float degreesPerSecond = 120.0f;
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("degreesPerSecond", degreesPerSecond);
  }
  void Update() override;
};

}  // namespace eng::demo
