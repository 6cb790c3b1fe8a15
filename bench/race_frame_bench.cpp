// bench-deps: game_lib engine_testing
// The whole race frame, headless: the shipped game scene (content/scenes/game.json) on level 1
// with the bot racing through its touches; logic, physics, streaming and the interface, no
// rendering. Each iteration is one frame; a race that ends is followed by the next one, the
// frames between races (end screen, menu, warm-up) included, as in a campaign.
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

void BM_RaceFrame(benchmark::State& state) {
  eng::Debug::SetStderrEnabled(false);
  eng::testing::TempDir dir;
  RegisterGameTypes();
  eng::World world(eng::WorldConfig{.dataDir = dir.str(), .headless = true, .seed = 1});
  eng::InputSystem& input = world.GetOrAddSystem<eng::InputSystem>();
  eng::Screen::SetResolution(1080, 1920);
  LoadGameContent(world);
  std::string why;
  GameScene scene = LoadGameScene("scenes/game", why);
  if (!scene.core || !scene.app) {
    state.SkipWithError(why.c_str());
    return;
  }
  auto finger = std::make_unique<AutoplayInput>();
  auto* bot = eng::GameObject::Create("Bot")->AddComponent<RaceBot>();
  bot->core.Reset(scene.core);
  bot->app.Reset(scene.app);
  bot->upgrades.Reset(scene.upgrades);
  bot->uiRoot.Reset(scene.uiRoot);
  bot->finger = finger.get();
  input.PlayInput(std::move(finger));
  // Into the first race.
  for (int i = 0; i < 240; ++i) world.Tick(kFrame);

  int64_t racing = 0, allocs = 0;
  std::vector<double> frameUs;
  frameUs.reserve(static_cast<size_t>(state.max_iterations));
  eng::testing::AllocationCounter count;
  for (auto _ : state) {
    const int64_t a = count.allocations();
    const auto t0 = std::chrono::steady_clock::now();
    world.Tick(kFrame);
    frameUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    if (scene.core->GameStateMachine.CurrentState() == &scene.core->GS_STARTED) {
      ++racing;
      allocs += count.allocations() - a;
    }
  }
  std::sort(frameUs.begin(), frameUs.end());
  if (!frameUs.empty()) {
    state.counters["frameUsMedian"] = frameUs[frameUs.size() / 2];
    state.counters["frameUsP99"] = frameUs[std::min(frameUs.size() - 1, frameUs.size() * 99 / 100)];
  }
  state.counters["racingFrames"] = static_cast<double>(racing);
  state.counters["allocsPerRacingFrame"] = racing ? static_cast<double>(allocs) / static_cast<double>(racing) : 0.0;
  state.counters["races"] = bot->racesPlayed();
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
