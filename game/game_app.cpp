#include "game/game_app.h"

#include <cstdio>
#include <optional>

#include <SDL.h>

#include "app/controller/app_controller.h"
#include "engine/animation/animation_components.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_system.h"
#include "engine/core/atomic_file.h"
#include "engine/core/core.h"
#include "engine/core/instance_lock.h"
#include "engine/debuggui/debug_gui.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_components.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/platform_config.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/quit_signal.h"
#include "engine/platform/screen.h"
#include "engine/render/demo/demo_scene_3d.h"
#include "engine/render/driver_allocations.h"
#include "engine/render/render_components.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/ui/ui_components.h"
#include "game/alloc_hook.h"
#include "game/bot/autoplay_input.h"
#include "game/bot/race_bot.h"
#include "game/demo_panel.h"
#include "game/demo_physics.h"
#include "game/demo_ui.h"
#include "game/focus_pause.h"
#include "game/frame_stats.h"
#include "game/game_scene.h"
#include "game/level_start.h"
#include "game/screen_showcase.h"
#include "game/window_shortcuts.h"
#include "match/core_controller.h"
#include "profile/upgrades/upgradable_controller.h"
#include "ui/root/ui_root_controller.h"

using namespace eng;

namespace {

// Frames a --races run may take per race before it gives up on the bot.
constexpr int64_t kSecondsPerRaceLimit = 60 * 10;

// The game scene, the window's companions and, with --autoplay, the bot. False when the scene
// cannot be built at all (the reason is on stderr).
bool BuildGame(World& world, InputSystem& input, const CommandLine& cl, RaceBot*& bot, StartupTrace& trace) {
  LoadGameContent(world);
  trace.Mark("content");
  std::string why;
  GameScene scene = LoadGameScene("scenes/game", why);
  trace.Mark("scene");
  if (!scene.core || !scene.app) {
    std::fprintf(stderr, "downslide: cannot start the game: %s\n", why.c_str());
    return false;
  }
  GameObject::Create("FocusPause")->AddComponent<FocusPause>();
  if (!cl.screen.empty()) {
    auto* showcase = GameObject::Create("ScreenShowcase")->AddComponent<ScreenShowcase>();
    showcase->root = scene.uiRoot;
    showcase->screen = cl.screen;
  }
  if (cl.level) StartOnLevel(world, scene, cl.level);
  if (!cl.section.empty() && !RaceOneSection(scene, cl.section, why)) {
    std::fprintf(stderr, "downslide: --section: %s\n", why.c_str());
    return false;
  }
  if (!cl.autoplay) return true;
  bot = AddAutoplayBot(input, scene);
  return true;
}

// The riding sandbox: the game's content, the sandbox scene, and the debug GUI open with the
// rider's panel and its fields. False when the scene cannot be built (the reason is on stderr).
bool BuildSandbox(World& world, const CommandLine& cl, StartupTrace& trace) {
  LoadGameContent(world);
  trace.Mark("content");
  std::string why;
  if (!LoadSandboxScene(why)) {
    std::fprintf(stderr, "downslide: cannot start the sandbox: %s\n", why.c_str());
    return false;
  }
  trace.Mark("scene");
  GameObject::Create("FocusPause")->AddComponent<FocusPause>();
  if (!cl.headless) DebugGui::Of(world).SetVisible(true);
  return true;
}

}  // namespace

int RunGame(const CommandLine& cl) {
  // Before SDL starts: SDL then leaves SIGINT/SIGTERM alone, and every mode quits the same way.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QuitSignal::Install();
  StartupTrace trace;
  trace.Mark("main");
  RegisterGameTypes();
  WorldConfig config;
  config.dataDir = cl.dataDir;
  config.headless = cl.headless;
  if (cl.seed) config.seed = static_cast<uint32_t>(*cl.seed);
  World world(config);

  // Before anything reads or writes the data directory: a second game on the same directory
  // would overwrite the first one's progress with its own.
  const std::string dataDir = Application::persistentDataPath();
  InstanceLock lock;
  std::string lockError;
  switch (lock.Acquire(dataDir, &lockError)) {
    case InstanceLock::Result::Busy:
      std::fprintf(stderr, "downslide: the game is already running with the data directory %s\n", dataDir.c_str());
      return kExitAlreadyRunning;
    case InstanceLock::Result::Failed:
      // A read-only or odd data directory: play on; the saves report their own errors.
      std::fprintf(stderr, "downslide: playing without the instance lock: %s\n", lockError.c_str());
      break;
    case InstanceLock::Result::Acquired:
      // No other writer is alive now: what a dead one left half-written can go.
      for (const auto& name : RemoveStaleTemporaries(dataDir))
        Debug::LogWarning("Removed " + dataDir + "/" + name + ", left by an interrupted write");
      break;
  }

  PlatformServices::Of(world).Configure(PlatformConfig::FromEnvironment());
  InputSystem& input = world.GetOrAddSystem<InputSystem>();
  // Headless runs (CI, bots) stay quiet and never grab the sound card.
  AudioConfig audio;
  if (cl.headless) audio.output = AudioOutputMode::Silent;
  world.GetOrAddSystem<AudioSystem>(audio);

  if (!cl.headless) {
    RenderConfig rc;
    rc.width = cl.width.value_or(540);
    rc.height = cl.height.value_or(960);
    rc.title = "Downslide";
    if (!RenderSystem::Create(world, rc)) {
      std::fprintf(stderr, "downslide: cannot open a window (no display?). Run with --headless to play without one.\n");
      return 1;
    }
    GameObject::Create("WindowShortcuts")->AddComponent<WindowShortcuts>();
    trace.Mark("window");
  } else {
    Screen::SetResolution(cl.width.value_or(1080), cl.height.value_or(1920));
  }
  Prefs::SetInt("launchCount", Prefs::GetInt("launchCount") + 1);

  RaceBot* bot = nullptr;
  if (cl.demo) {
    BuildDemoScene3D(world);
    AddDemoPhysics(world);
    BuildDemoUI(world);
    if (!cl.headless) AddDemoPanel(world, true);
  } else if (cl.sandbox) {
    if (!BuildSandbox(world, cl, trace)) {
      world.NotifyQuit();
      return 1;
    }
  } else if (!BuildGame(world, input, cl, bot, trace)) {
    world.NotifyQuit();
    return 1;
  }

  // After the scene: the application controller asks for 60 when it wakes; the command line wins.
  Application::set_targetFrameRate(cl.fps ? *cl.fps : cl.uncapped ? -1 : 60);

  int64_t frames = cl.frames.value_or(-1);
  bool racesUnfinished = false;
  if (cl.races && bot) {
    if (frames < 0) {
      frames = *cl.races * kSecondsPerRaceLimit * (cl.fps ? *cl.fps : 60);
      racesUnfinished = true;  // cleared when the last race reports
    }
    bot->onRaceReport = [&](const RaceReport& r) {
      std::printf("%s\n", r.ToJsonLine().c_str());
      std::fflush(stdout);
      if (bot->racesPlayed() >= *cl.races) {
        racesUnfinished = false;
        world.RequestQuit();
      }
    };
  }

  // Headless and --frames runs step frames of a fixed length: 1/60 s, or 1/N s with --fps N, so
  // a run can replay a race as a screen of that rate would play it.
  const float fixedDelta = 1.0f / static_cast<float>(cl.fps ? *cl.fps : 60);
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  // Headless runs (tests, bots) go flat out unless a rate was asked for.
  const bool paced = !cl.headless || cl.fps;
  FramePacer pacer;
  std::optional<FrameStats> stats;
  if (cl.stats) {
    stats.emplace(frames);
    SetDriverScopeHooks({&AllocHook::EnterDriver, &AllocHook::LeaveDriver});
  }
  for (int64_t i = 0; (frames < 0 || i < frames); ++i) {
    if (QuitSignal::Received()) world.RequestQuit();
    if (world.quitRequested()) break;
    float dt = fixedDelta;
    if (!cl.headless && !cl.frames) {
      // Interactive: real time between frames (vsync or the pacer holds it near the target).
      uint64_t now = SDL_GetPerformanceCounter();
      dt = static_cast<float>((now - last) / freq);
      last = now;
    }
    if (stats) stats->BeginFrame();
    world.Tick(dt);
    if (stats) stats->EndFrame();
    if (i == 0) trace.Mark("firstFrame");
    if (cl.headless && frames < 0 && !cl.races && i >= 600) break;  // headless without --frames: ten seconds
    if (paced) pacer.Wait(Application::targetFrameRate());
  }

  int rc = 0;
  if (racesUnfinished && !QuitSignal::Received()) {
    std::fprintf(stderr, "downslide: the bot played %d of %lld races in %lld frames; giving up\n", bot->racesPlayed(),
                 static_cast<long long>(*cl.races), static_cast<long long>(frames));
    rc = 1;
  }
  // The command line refuses --screenshot with --headless before anything runs.
  if (!cl.screenshot.empty() && !Screenshot::Capture(world, cl.screenshot)) rc = 1;
  if (stats) std::fprintf(stderr, "%s\n{\"startupMs\":%s}\n", stats->ToJsonLine().c_str(), trace.ToJson().c_str());
  world.NotifyQuit();
  return rc;
}
