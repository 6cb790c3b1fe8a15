// bench-deps: match track_objects engine_testing toolkit_utils
// The rider's figures on a shipped level (twelve sections, the real rider template): its frame
// update plus one physics step, and the race camera's frame.
#include <benchmark/benchmark.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/testing/alloc_counter.h"
#include "match/rider_race_fixture.h"
#include "match/stars_manager.h"
#include "profile/saved_data/saved_data_controller.h"
#include "race/camera/cam_controller.h"
#include "race/yields/score_controller.h"
#include "rider/skin/player_skin_def.h"
#include "toolkit/camera_rig/camera_brain.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/static_decor.h"

namespace {

using rider_testing::RaceScene;
constexpr int64_t kLevel = 10;
constexpr int kTriggers = 200;
constexpr int kFiner = 6;

struct Fixture {
  eng::World world{eng::WorldConfig{.contentDir = rider_testing::ContentDir(), .seed = 1}};
  std::unique_ptr<RaceScene> race;
  bool ok = false;
  float startZ = 0;
  Fixture() {
    eng::Debug::SetStderrEnabled(false);
    rider_testing::PrepareRaceWorld(world);
    race = std::make_unique<RaceScene>(world);
    if (!race->ok()) return;
    // A finer piste than the shipped one: about 30,000 ground triangles.
    race->def->groundDef.pisteSubdivisions *= kFiner;
    race->def->groundDef.borderSubdivisions *= kFiner;
    ok = race->StartRace(kLevel);
    if (!ok) return;
    // Pick-up sized trigger volumes down the piste, as a level's collectibles put there.
    PlayerMovement* m = race->Movement();
    for (int i = 0; i < kTriggers; ++i) {
      const float z = m->startPosZ + 20 + m->finishPosZ * 0.9f * static_cast<float>(i) / kTriggers;
      eng::RaycastHit hit;
      if (!race->GroundAt(0, z, hit)) continue;
      auto* t = eng::GameObject::Create("Trigger", &*race->core->dynamicCont);
      t->transform().set_position(hit.point + eng::Vector3(static_cast<float>(i % 3 - 1) * 2.5f, 1, 0));
      auto* box = t->AddComponent<eng::BoxCollider>();
      box->set_size(eng::Vector3(1.5f));
      box->set_isTrigger(true);
    }
    eng::Physics::SyncTransforms();
    startZ = m->startPosZ + 30;
    Restart();
  }
  // Back on the piste near the start, riding and diving.
  void Restart() {
    race->Place(startZ, 0.05f, 15);
    world.Run(2);
  }
  int groundTriangles() const {
    auto* f = race->core->levelBuilder->fusedFilter.get();
    return f && f->sharedMesh ? static_cast<int>(f->sharedMesh->triangleCount()) : 0;
  }
};

void BM_RiderFrame(benchmark::State& state) {
  Fixture f;
  if (!f.ok) {
    state.SkipWithError("the race did not start");
    return;
  }
  Player* rider = f.race->Rider();
  PlayerMovement* m = f.race->Movement();
  eng::PhysicsSystem& physics = eng::PhysicsSystem::Of(f.world);
  const float dt = eng::Time::fixedDeltaTime();
  int64_t frames = 0;
  eng::testing::AllocationCounter count;
  int64_t allocations = 0;
  for (auto _ : state) {
    count.Restart();
    rider->Update();                     // ground probe, judgement, animation
    m->TryDiving(true);                  // the held finger's move gesture
    m->FixedUpdate();                    // speed, steering, gravity, fuel, tilt, endings
    allocations += count.allocations();  // the rider's own part; the step is the engine's
    physics.FixedStep(f.world, dt);
    if (++frames % 240 == 0 || !m->canMove()) {
      state.PauseTiming();
      if (!m->canMove()) {
        state.SkipWithError("the rider stopped");
        break;
      }
      f.Restart();
      state.ResumeTiming();
    }
  }
  state.counters["groundTriangles"] = f.groundTriangles();
  state.counters["triggers"] = kTriggers;
  state.counters["riderAllocsPerFrame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_RiderFrame)->Unit(benchmark::kMicrosecond);

// The camera controller's frame (field of view, speed lines) and the rig's brain following the
// rider with the race camera.
void BM_CameraFrame(benchmark::State& state) {
  Fixture f;
  if (!f.ok) {
    state.SkipWithError("the race did not start");
    return;
  }
  auto* camGo = eng::GameObject::Create("Camera");
  camGo->AddComponent<eng::Camera>();
  auto* brain = camGo->AddComponent<Ovix::MoxaToolkit::CameraRig::CameraBrain>();
  auto* cam = eng::GameObject::Create("CamController")->AddComponent<CamController>();
  cam->virtualCameraGame =
      eng::GameObject::Create("RaceVcam")->AddComponent<Ovix::MoxaToolkit::CameraRig::VirtualCamera>();
  cam->Setup(f.race->Rider());
  cam->Go();
  f.world.Run(2);
  PlayerMovement* m = f.race->Movement();
  int64_t frames = 0;
  eng::testing::AllocationCounter count;
  for (auto _ : state) {
    m->set_currentSpeed(static_cast<float>(frames % 600) * 0.1f);  // the view opens and closes
    m->isBoostArrowActive = frames % 300 < 60;
    cam->Update();
    brain->ManualUpdate(1.0f / 60.0f);
    ++frames;
  }
  state.counters["allocsPerFrame"] = static_cast<double>(count.allocations()) / static_cast<double>(frames);
}
BENCHMARK(BM_CameraFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
