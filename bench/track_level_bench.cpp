// bench-deps: race_level track_sections engine_testing
// Level building figures on the shipped content: a new 12-section level, a replay, a streaming
// frame, and the heap a built level holds.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "engine/core/core.h"
#include "engine/testing/alloc_counter.h"
#include "race/level/standalone_level.h"
#include "toolkit/pooling/transform_extensions.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/sections/spawn_pos.h"

namespace {

constexpr int64_t kLevel = 32;  // the longest level: 17 sections with the start and the finish

struct Fixture {
  eng::World world{eng::WorldConfig{.seed = 1}};
  StandaloneLevel level;
  Fixture() { eng::Debug::SetStderrEnabled(false); }
};

void BM_WarmupNewLevel(benchmark::State& state) {
  Fixture f;
  int32_t seed = 1;
  size_t triangles = 0, sections = 0;
  for (auto _ : state) {
    f.level.Build(kLevel, seed++);
    state.PauseTiming();
    f.world.Tick(0.0f);  // the previous level is released at the end of a frame
    triangles = f.level.builder().fusedFilter->sharedMesh->triangleCount();
    sections = f.level.builder().sectionInstances.size();
    state.ResumeTiming();
  }
  state.counters["sections"] = static_cast<double>(sections);
  state.counters["groundTriangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_WarmupNewLevel)->Unit(benchmark::kMillisecond);

// A replay of the same level after a race through all of it: the reset, then the first frame
// that brings the start back (content restored, not drawn again).
void BM_ResetLevel(benchmark::State& state) {
  Fixture f;
  f.level.Build(kLevel, 5);
  auto& b = f.level.builder();
  auto* rider = eng::GameObject::Create("Rider")->AddComponent<SpawnPos>();
  b.SetupPlayer(rider);
  const eng::Vector3 start = b.sectionInstances.front()->transform().position();
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& s : b.sectionInstances) {  // a whole race: everything shown and filled
      s->gameObject().SetActive(true);
      s->ActiveCollectible();
    }
    rider->transform().set_position(start);
    state.ResumeTiming();
    f.level.Reset();
    b.Update();
  }
}
BENCHMARK(BM_ResetLevel)->Unit(benchmark::kMicrosecond);

// The rider riding through a whole level, one frame each; allocations counted over the frames
// after the first pass filled every section (a steady race: nothing new comes within reach).
void BM_StreamingFrame(benchmark::State& state) {
  Fixture f;
  f.level.Build(kLevel, 5);
  auto& b = f.level.builder();
  auto* rider = eng::GameObject::Create("Rider")->AddComponent<SpawnPos>();
  b.SetupPlayer(rider);
  rider->transform().set_position(b.GetEndPosition() + eng::Vector3(0, 0, 1));
  f.world.Tick(1 / 60.0f);
  f.world.Tick(1 / 60.0f);
  eng::testing::AllocationCounter count;
  int64_t frames = 0;
  for (auto _ : state) {
    b.Update();
    ++frames;
  }
  state.counters["allocsPerFrame"] = static_cast<double>(count.allocations()) / static_cast<double>(frames);
}
BENCHMARK(BM_StreamingFrame);

// Heap held by one built 12-section level (art, templates and pools already loaded).
void BM_BuiltLevelMemory(benchmark::State& state) {
  Fixture f;
  f.level.Build(kLevel, 3);
  double held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ovix::MoxaToolkit::Pooling::TransformExtensions::ClearChildren(f.level.dynamicCont());
    f.world.Tick(0.0f);
    const size_t before = mallinfo2().uordblks;
    state.ResumeTiming();
    f.level.Build(kLevel, 3);
    state.PauseTiming();
    held = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
    state.ResumeTiming();
  }
  state.counters["heapMiB"] = held / (1024.0 * 1024.0);
}
BENCHMARK(BM_BuiltLevelMemory)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
