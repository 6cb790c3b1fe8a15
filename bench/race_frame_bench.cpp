// bench-deps: game_lib engine_testing
// A frame of the shipped game scene while the bot races, headless: the whole world's tick
// (physics, rider, track, camera, interface). Frames of the first seconds of each race are
// left out of the allocation figure: pools and buffers grow to their working size there.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/controller/app_controller.h"
#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/temp_dir.h"
#include "game/bot/autoplay_input.h"
#include "game/bot/race_bot.h"
#include "game/game_scene.h"
#include "match/core_controller.h"
#include "profile/upgrades/upgradable_controller.h"
#include "ui/root/ui_root_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;

void BM_RaceFrame(benchmark::State& state) {
  eng::Debug::SetStderrEnabled(false);
  eng::testing::TempDir dir;
  RegisterGameTypes();
  eng::World world(eng::WorldConfig{.dataDir = dir.str(), .headless = true, .seed = 11});
  auto& input = world.GetOrAddSystem<eng::InputSystem>();
  eng::Screen::SetResolution(1080, 1920);
  LoadGameContent(world);
  std::string why;
  GameScene scene = LoadGameScene("scenes/game", why);
  if (!(scene.core && scene.app && scene.uiRoot && scene.upgrades)) {
    state.SkipWithError(why.c_str());
    return;
  }
  AddAutoplayBot(input, scene);
  auto racing = [&] { return scene.core->GameStateMachine.CurrentState() == &scene.core->GS_STARTED; };

  int64_t racingFor = 0, measured = 0, allocs = 0, saveFrames = 0, saveAllocs = 0;
  std::vector<double> frameUs;  // every frame's time, for the median and the 99th percentile
  frameUs.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    eng::testing::AllocationCounter count;
    const auto t0 = std::chrono::steady_clock::now();
    world.Tick(kFrame);
    frameUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    racingFor = racing() ? racingFor + 1 : 0;
    if (racingFor > kWarmUpFrames) {
      ++measured;
      allocs += count.allocations();
      if (count.allocations() > 100) {  // a whole save serialised in the frame
        ++saveFrames;
        saveAllocs += count.allocations();
      }
    }
  }
  state.counters["allocsPerFrame"] = measured ? static_cast<double>(allocs) / static_cast<double>(measured) : 0.0;
  const int64_t others = measured - saveFrames;
  state.counters["allocsPerFrameWithoutSaves"] =
      others ? static_cast<double>(allocs - saveAllocs) / static_cast<double>(others) : 0.0;
  state.counters["framesWithASave"] = static_cast<double>(saveFrames);
  state.counters["measuredFrames"] = static_cast<double>(measured);
  std::sort(frameUs.begin(), frameUs.end());
  if (!frameUs.empty()) {
    state.counters["frameUsMedian"] = frameUs[frameUs.size() / 2];
    state.counters["frameUsP99"] = frameUs[std::min(frameUs.size() - 1, frameUs.size() * 99 / 100)];
  }
  eng::Debug::SetStderrEnabled(true);
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
