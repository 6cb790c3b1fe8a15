// bench-deps: toolkit_fx
// A pooled composite effect played and released, as a landing burst is during a race.
#include <benchmark/benchmark.h>

#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/recording_android_bridge.h"
#include "engine/render/particle_system.h"
#include "toolkit/fx/fx.h"
#include "toolkit/pooling/pooled_object.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/vibration/vibration_manager.h"

namespace {

using namespace Ovix::MoxaToolkit;

// Sets up silent audio, a recording platform bridge and a pool manager, then times PlayInstance
// and the release together. There is no warm-up request, so the first pass also pays for creating
// the pooled copy.
void BM_FXPlayRelease(benchmark::State& state) {
  eng::Debug::SetStderrEnabled(false);
  eng::World world;
  eng::AudioConfig cfg;
  cfg.output = eng::AudioOutputMode::Silent;
  world.GetOrAddSystem<eng::AudioSystem>(cfg);
  eng::PlatformServices::Of(world).InstallAndroidBridge<eng::RecordingAndroidBridge>();
  Vibration::VibrationManager::settings().LogEnabled = false;
  auto* pools = eng::GameObject::Create("Pools");
  // The manager stays inactive until poolsContainer is set, so activation finds it in place.
  pools->SetActive(false);
  pools->AddComponent<Pooling::PoolsManager>()->poolsContainer = &eng::GameObject::Create("C")->transform();
  pools->SetActive(true);

  auto* t = eng::GameObject::CreateIn(world.assetScene(), "Burst");
  t->AddComponent<Pooling::PooledObject>();
  auto* fx = t->AddComponent<FX>();
  for (int i = 0; i < 3; ++i) {
    auto* ps = eng::GameObject::Create("P", &t->transform())->AddComponent<eng::ParticleSystem>();
    // Keeps the systems from starting by themselves on activation; FX gets them through
    // particlesArray.
    ps->playOnAwake = false;
    fx->particlesArray.emplace_back(ps);
  }
  auto* spawner = eng::GameObject::Create("Rider");
  for (auto _ : state) {
    FX* copy = fx->PlayInstance(&spawner->transform());
    // Released at once, so the next pass can reuse this copy instead of making the pool grow.
    Pooling::PoolsManager::ReleaseObject(&copy->gameObject());
  }
  // The switch is static and not tied to this world, so it is turned back on for whatever runs
  // next.
  eng::Debug::SetStderrEnabled(true);
}
BENCHMARK(BM_FXPlayRelease);

}  // namespace

BENCHMARK_MAIN();
