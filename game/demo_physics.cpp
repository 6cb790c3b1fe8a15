#include "game/demo_physics.h"

#include <cmath>

#include "engine/core/core.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/demo/demo_behaviours.h"
#include "engine/render/mesh_filter.h"

using namespace eng;

namespace {

GameObject* FindDeep(GameObject& go, const std::string& name) {
  if (go.name() == name) return &go;
  for (auto& c : go.transform().children())
    if (GameObject* f = FindDeep(*c, name)) return f;
  return nullptr;
}

// Steers the ball along the winding piste like a bobsleigh wall would (a lateral spring
// towards the centre line), and puts it back on top once it has left the slope.
class DemoRespawn : public Behaviour {
 public:
  demo::DemoSlope slope;
  Vector3 start{0, 0, 0};
  Vector3 startVelocity{0, 0, 0};
  void Start() override { Reset(); }
  void FixedUpdate() override {
    Vector3 p = transform().position();
    Vector3 centre = slope.Centre(p.z);
    if (p.y < start.y - 200.0f || p.z > slope.length + 20.0f || std::abs(p.x - centre.x) > slope.pisteWidth * 2) {
      Reset();
      return;
    }
    if (auto* rb = GetComponent<Rigidbody>()) {
      const float k = 6.0f, damping = 2.5f;  // per unit mass: a soft wall, no bounce
      rb->AddForce(Vector3(k * (centre.x - p.x) - damping * rb->velocity().x, 0, 0), ForceMode::Acceleration);
    }
  }
  void Reset() {
    transform().set_position(start);
    if (auto* rb = GetComponent<Rigidbody>()) {
      rb->set_velocity(startVelocity);
      rb->set_angularVelocity(Vector3(0));
    }
  }
};

}  // namespace

void AddDemoPhysics(World& world) {
  GameObject* slope = nullptr;
  GameObject* ball = nullptr;
  for (auto& root : world.scene().roots()) {
    if (!slope) slope = FindDeep(*root, "Slope");
    if (!ball) ball = FindDeep(*root, "Ball");
  }
  if (!slope || !ball) {
    Debug::LogWarning("Demo physics: no Slope or Ball in the scene; the ball stays animated");
    return;
  }
  if (auto* filter = slope->GetComponent<MeshFilter>())
    slope->AddComponent<MeshCollider>()->set_sharedMesh(filter->sharedMesh.get());
  demo::DemoSlope slopeShape;
  if (auto* roller = ball->GetComponent<demo::DemoRoller>()) {
    slopeShape = roller->slope;
    world.DestroyImmediate(roller);
  }
  ball->AddComponent<SphereCollider>()->set_radius(0.5f);
  auto* body = ball->AddComponent<Rigidbody>();
  body->set_mass(1.0f);
  auto* respawn = ball->AddComponent<DemoRespawn>();
  respawn->slope = slopeShape;
  respawn->start = ball->transform().position() + Vector3(0, 0.05f, 0);
  // A body dropped with speed but no vertical speed flies off a slope: start it down the fall line.
  respawn->startVelocity = Vector3(0, -1.0f, 6.0f);
}

void ResetDemoBall(World& world) {
  for (auto& root : world.scene().roots())
    for (auto* r : root->GetComponentsInChildren<DemoRespawn>()) r->Reset();
}
