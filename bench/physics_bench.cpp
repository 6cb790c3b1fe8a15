// bench-deps: engine_physics
// Physics figures: the fused ground's collider build, a ground probe, one race step, and a step
// among thousands of static colliders.
#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/testing/physics_scene.h"
#include "engine/physics/testing/strip_mesh.h"

using namespace eng;

namespace {
// 12 500 segments of 4 quads: 100 000 triangles over 12.5 km, like a long level's fused ground.
testing::StripSpec Spec100k() {
  testing::StripSpec s;
  s.rows = 12500;
  s.columns = 4;
  return s;
}

MeshCollider* MakeGround(Mesh& mesh) {
  GameObject* go = GameObject::Create("CombinedMesh");
  go->set_layer(LayerMask::NameToLayer("ground"));
  auto* mc = go->AddComponent<MeshCollider>();
  mc->set_sharedMesh(&mesh);
  return mc;
}
}  // namespace

static void BM_BuildMeshCollider100k(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  World world;
  testing::Strip strip = testing::MakeStrip(Spec100k());
  MeshCollider* mc = MakeGround(*strip.mesh);
  for (auto _ : state) {
    mc->set_sharedMesh(nullptr);
    mc->set_sharedMesh(strip.mesh.get());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(strip.mesh->triangleCount()));
  state.SetLabel("items = triangles");
}
BENCHMARK(BM_BuildMeshCollider100k)->Unit(benchmark::kMillisecond);

static void BM_RaycastDown100k(benchmark::State& state) {
  World world;
  testing::Strip strip = testing::MakeStrip(Spec100k());
  MakeGround(*strip.mesh);
  const int ground = LayerMask::GetMask("ground");
  size_t i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    // Probes walk the strip (and across it), so the tree is not always entered at one leaf.
    const Vector3 p = strip.center[i % strip.center.size()] + Vector3(static_cast<float>(i % 7) - 3.0f, 0, 0);
    hits += Physics::Raycast(p + Vector3(0, 100, 0), Vector3(0, -1, 0), 150.0f, ground, hit);
    benchmark::DoNotOptimize(hit.distance);
    i += 37;
  }
  if (hits == 0) state.SkipWithError("no probe hit the ground");
}
BENCHMARK(BM_RaycastDown100k);

static void BM_PhysicsStep_Race(benchmark::State& state) {
  World world;
  testing::Strip strip = testing::MakeStrip(Spec100k());
  MakeGround(*strip.mesh);
  // 200 pick-up volumes along the first 2 km, and a counter for the rider's entries.
  struct Counter : Behaviour {
    int entries = 0;
    void OnTriggerEnter(Collider&) override { ++entries; }
  };
  for (int k = 0; k < 200; ++k) {
    const size_t row = 10 + static_cast<size_t>(k) * 10;
    testing::MakeBox("Pickup", strip.center[row] + Vector3(0, 1, 0), Vector3(2, 2, 2), "collectible", true);
  }
  const float speed = 20.0f;
  Rigidbody* rider = testing::MakeBall("Rider", strip.center[2] + Vector3(0, 0.5f, 0));
  rider->set_freezeRotation(true);
  auto* counter = rider->gameObject().AddComponent<Counter>();
  PhysicsSystem& physics = PhysicsSystem::Of(world);
  const float dt = 0.01f;
  size_t row = 2;
  auto restart = [&] {
    row = 2;
    rider->transform().set_position(strip.center[row] + Vector3(0, 0.5f, 0));
    rider->set_velocity(strip.forward[row] * speed + Vector3(0, -speed * std::tan(strip.slope[row]), 0));
  };
  restart();
  physics.FixedStep(world, dt);
  for (auto _ : state) {
    // Like the rider's own step: horizontal speed along the heading, vertical speed kept.
    const Vector3 p = rider->position();
    while (row + 1 < strip.center.size() && glm::dot(p - strip.center[row + 1], strip.forward[row + 1]) > 0) ++row;
    const Vector3 v = rider->velocity();
    rider->set_velocity(Vector3(strip.forward[row].x * speed, v.y, strip.forward[row].z * speed));
    physics.FixedStep(world, dt);
    if (row + 20 >= strip.center.size() || p.y < strip.center[row].y - 5.0f) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
  }
  state.counters["trigger_entries"] = counter->entries;
}
BENCHMARK(BM_PhysicsStep_Race);

// A field of static colliders (one the ground, the rest a grid below it that nothing touches)
// and one body sliding in circles on the ground: what a step costs when almost nothing moves.
static void BM_PhysicsStep(benchmark::State& state) {
  World world;
  const int statics = static_cast<int>(state.range(0));
  testing::MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, "ground");
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(statics - 1))));
  for (int k = 0; k < statics - 1; ++k) {
    const Vector3 p(static_cast<float>(k % side) * 4.0f, -20.0f, static_cast<float>(k / side) * 4.0f);
    testing::MakeBox("Rock", p, Vector3(1, 1, 1), "ground");
  }
  Rigidbody* ball = testing::MakeBall("Ball", {5, 0.5f, 0});
  PhysicsSystem& physics = PhysicsSystem::Of(world);
  const float dt = 0.01f;
  physics.FixedStep(world, dt);
  float angle = 0;
  for (auto _ : state) {
    angle += 0.01f;
    const Vector3 v = ball->velocity();
    ball->set_velocity({-std::sin(angle) * 5.0f, v.y, std::cos(angle) * 5.0f});
    physics.FixedStep(world, dt);
  }
  if (ball->position().y < 0) state.SkipWithError("the ball fell through the ground");
  state.counters["colliders"] = physics.colliderCount();
}
BENCHMARK(BM_PhysicsStep)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
