// bench-deps: race_level track_positions toolkit_positions engine_testing
// Placement shapes: a Poisson-disk scatter of 500 points, and a spawner filling 200 decor
// copies of the shipped trees and rocks from the pools (a section set up again).
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/serial/resources.h"
#include "engine/testing/alloc_counter.h"
#include "race/level/standalone_level.h"
#include "toolkit/positions/poisson_disk.h"
#include "toolkit/positions/pos_shapes.h"
#include "track/positions/spawn_at_position.h"

namespace {

using namespace Ovix::Positions;

void BM_PoissonScatter(benchmark::State& state) {
  size_t points = 0;
  int32_t seed = 1;
  for (auto _ : state) {
    Ovix::MoxaToolkit::SeededRandom random(seed++);
    // Radius 30, 2 apart: about 500 points.
    const auto pts = PoissonDisk::ComputePositionsInRadius(30.0f, random, 2.0f, 3);
    points = pts.size();
    benchmark::DoNotOptimize(pts.data());
  }
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_PoissonScatter)->Unit(benchmark::kMicrosecond);

void BM_SpawnerFill(benchmark::State& state) {
  eng::World world{eng::WorldConfig{.seed = 1}};
  eng::Debug::SetStderrEnabled(false);
  StandaloneLevel level;  // registers the track types, the art, the pools and the ambiances
  auto* go = eng::GameObject::Create("Decor", &level.dynamicCont());
  auto* grid = go->AddComponent<PosShapeGrid>();
  grid->def.xCount = 20;
  grid->def.yCount = 10;
  grid->def.spacing = 3.0f;
  auto* spawner = go->AddComponent<SpawnAtPosition>();
  spawner->positions = grid;
  spawner->spawnCount = 200;
  for (auto [path, weight] :
       {std::pair{"track/decor/tree_pine", 3}, {"track/decor/tree_round", 2}, {"track/decor/rock", 1}}) {
    SpawnAtPosition::TreePoolElem e;
    e.element = eng::Resources::Load<eng::GameObject>(path);
    e.weight = weight;
    spawner->prefabsPool.push_back(e);
  }
  Ovix::MoxaToolkit::SeededRandom random(7);
  int32_t placed = spawner->Spawn(random);  // the first fill makes the copies
  world.Tick(1.0f / 60.0f);
  for (auto _ : state) {
    placed = spawner->Spawn(random);
    state.PauseTiming();
    world.Tick(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.counters["placed"] = placed;
}
BENCHMARK(BM_SpawnerFill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
