// bench-deps: track_terrain engine_core engine_physics engine_render
// One terrain chunk of the shipped size (30 × 30 quads, 50 × 50 units, skirts on both sides),
// built into its mesh and its collider as the streaming builds one in a frame.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_filter.h"
#include "track/terrain/terrain_chunk.h"

namespace {

void BM_TerrainChunkBuild(benchmark::State& state) {
  eng::Debug::SetStderrEnabled(false);
  eng::World world;
  eng::GameObject* go = eng::GameObject::Create("Chunk");
  go->AddComponent<eng::MeshFilter>();
  go->AddComponent<eng::MeshCollider>();
  auto* chunk = go->AddComponent<TerrainChunk>();
  const eng::AnimationCurve wave = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
  TerrainChunkParams p;
  p.resolution = static_cast<int32_t>(state.range(0));
  p.waveHeight = 5.0f;
  p.waveCurve = &wave;
  p.useDebug = true;
  p.goodSlope = -12.0f;
  p.badSlope = 6.0f;
  std::vector<eng::Vector3> previous = chunk->Generate(p);
  p.previousEndLine = &previous;
  for (auto _ : state) {
    auto end = chunk->Generate(p);
    // The collision shape is built when the physics next looks at the collider.
    if (state.range(1)) eng::Physics::SyncTransforms();
    benchmark::DoNotOptimize(end.data());
  }
  state.counters["vertices"] = static_cast<double>(chunk->mesh()->vertices.size());
}
BENCHMARK(BM_TerrainChunkBuild)->Args({30, 1})->Args({30, 0})->Args({60, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
