// bench-deps: game_lib engine_testing
// A frame of the riding sandbox, headless: the real rider diving and jumping down the endless
// terrain while chunks stream in ahead and go back to the pool behind.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/testing/temp_dir.h"
#include "game/game_scene.h"
#include "game/sandbox_rider.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_SandboxFrame(benchmark::State& state) {
  eng::Debug::SetStderrEnabled(false);
  eng::testing::TempDir dir;
  RegisterGameTypes();
  eng::World world(eng::WorldConfig{.dataDir = dir.str(), .headless = true, .seed = 4});
  auto& input = world.GetOrAddSystem<eng::InputSystem>();
  eng::Screen::SetResolution(1080, 1920);
  LoadGameContent(world);
  std::string why;
  if (!LoadSandboxScene(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  // Hold and release once a second, for as long as the benchmark runs.
  eng::InputScript script;
  for (int f = 0; f < 600000; f += 60) script.Down(f, eng::Vector2(540, 900)).Up(f + 45);
  input.PlayScript(script);
  for (int i = 0; i < 120; ++i) world.Tick(kFrame);
  SandboxRider* rider = nullptr;
  for (const auto& root : world.scene().roots())
    if (!rider) rider = root->GetComponentInChildren<SandboxRider>(true);
  const float startZ = rider && rider->player() ? rider->player()->transform().position().z : 0.0f;
  int64_t frames = 0;
  for (auto _ : state) {
    world.Tick(kFrame);
    ++frames;
  }
  if (rider && rider->player()) {
    state.counters["metresPerFrame"] =
        static_cast<double>(rider->player()->transform().position().z - startZ) / static_cast<double>(frames);
    state.counters["respawns"] = rider->respawns();
  }
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
