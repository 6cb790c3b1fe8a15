// bench-deps: ambiance race_level
// A theme change on a level-sized scene: ~12 sections of ground, border, rock and decor
// renderers with their followers (hidden elements, decor spawners, particle tints); and the
// same on the shipped level 10 (12 sections) built from the game's content, going from the
// alpine morning to the desert and back, which swaps every side decor.
#include <benchmark/benchmark.h>

#include "ambiance/ambiance_content.h"
#include "ambiance/ambiance_controller.h"
#include "ambiance/ambiance_hide.h"
#include "ambiance/ambiance_prefab_spawner.h"
#include "ambiance/ambiance_special_color.h"
#include "ambiance/ambiant_particle_color.h"
#include "ambiance/register_ambiance.h"
#include "engine/core/core.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_components.h"
#include "race/level/standalone_level.h"

namespace {

using namespace Ambiance;

// Builds the controller first, then 12 sections of 20 parts, 4 spawners and one particle object
// each, and times SetLevelIdx as the level advances. That makes 240 parts, 48 for each of the five
// ids, and the 48 decor ones also carry an AmbianceHide.
void BM_ApplyAmbiance(benchmark::State& state) {
  eng::Debug::SetStderrEnabled(false);
  eng::RegisterRenderComponents();
  RegisterAmbiance();
  eng::World world;
  AmbiancesDef* defs = LoadAmbiances();
  auto* go = eng::GameObject::Create("Ambiance");
  // Inactive while the component is added and its definitions are set, so activation finds
  // ambiancesDef filled in; the spawners below do the same with prefabId.
  go->SetActive(false);
  auto* c = go->AddComponent<AmbianceController>();
  c->ambiancesDef.Reset(defs);
  go->SetActive(true);
  c->SetLevelIdx(0, false, true);
  const char* ids[] = {"piste", "border", "rock", "decor", "glow"};
  for (int section = 0; section < 12; ++section) {
    auto* root = eng::GameObject::Create("Section");
    for (int i = 0; i < 20; ++i) {
      auto* o = eng::GameObject::Create("Part", &root->transform());
      o->AddComponent<eng::MeshRenderer>();
      o->AddComponent<AmbianceSpecialColor>()->id = ids[i % 5];
      if (i % 5 == 3) o->AddComponent<AmbianceHide>()->id = "cactus";
    }
    for (int i = 0; i < 4; ++i) {
      auto* s = eng::GameObject::Create("Spawner", &root->transform());
      s->SetActive(false);
      s->AddComponent<AmbiancePrefabSpawner>()->prefabId = "side_decor";
      s->SetActive(true);
    }
    auto* p = eng::GameObject::Create("Snow", &root->transform());
    p->AddComponent<eng::ParticleSystem>();
    p->AddComponent<AmbiantParticleColor>()->id = "snow_particles";
  }
  // One frame before the loop keeps the scene's first-frame work out of the figures.
  world.Tick(0.01f);
  int level = 0;
  for (auto _ : state) {
    // Level 0 is already set, so the first pass moves on from it; with a count of 3 the levels
    // would run 3, 6, 9.
    level += defs->changeAmbianceSectionCount;
    c->SetLevelIdx(level, false, true);
    benchmark::DoNotOptimize(c->CurrentAmbiance());
    // The frame has to run on every pass, or replaced copies would pile up, but its cost is not
    // part of the theme change.
    state.PauseTiming();
    world.Tick(0.01f);  // replaced decor copies are destroyed at the end of a frame
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ApplyAmbiance)->Unit(benchmark::kMicrosecond);

void BM_ApplyAmbianceShippedLevel(benchmark::State& state) {
  eng::Debug::SetStderrEnabled(false);
  eng::World world{eng::WorldConfig{.seed = 1}};
  StandaloneLevel level;  // registers the ambiance types and content
  AmbiancesDef* defs = LoadAmbiances();
  auto* go = eng::GameObject::Create("Ambiance");
  go->SetActive(false);
  auto* c = go->AddComponent<AmbianceController>();
  c->ambiancesDef.Reset(defs);
  c->coreDef.Reset(level.def());
  go->SetActive(true);
  c->SetLevelIdx(0, false, true);
  level.Build(10, 1);
  world.Tick(0.01f);
  const int32_t themes[] = {9, 0};  // desert canyon, alpine morning
  int i = 0;
  for (auto _ : state) {
    c->SetLevelIdx(themes[i++ % 2], false, true);
    benchmark::DoNotOptimize(c->CurrentAmbiance());
    state.PauseTiming();
    world.Tick(0.01f);
    state.ResumeTiming();
  }
  state.counters["spawners"] =
      static_cast<double>(level.dynamicCont().gameObject().GetComponentsInChildren<AmbiancePrefabSpawner>(true).size());
}
BENCHMARK(BM_ApplyAmbianceShippedLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
