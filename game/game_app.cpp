#include "game/game_app.h"

#include <cstdio>

#include <SDL.h>

#include "engine/animation/animation_components.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_components.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/platform_config.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/quit_signal.h"
#include "engine/platform/screen.h"
#include "engine/render/demo/demo_scene_3d.h"
#include "engine/render/render_components.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/ui/ui_components.h"
#include "game/autoplay_input.h"
#include "game/demo_panel.h"
#include "game/demo_physics.h"
#include "game/demo_ui.h"
#include "game/window_shortcuts.h"

using namespace eng;

namespace {

void RegisterAllComponents() {
  RegisterPhysicsComponents();
  RegisterRenderComponents();
  RegisterUIComponents();
  RegisterAnimationComponents();
  RegisterAudioComponents();
}

}  // namespace

int RunGame(const CommandLine& cl) {
  // Before SDL starts: SDL then leaves SIGINT/SIGTERM alone, and every mode quits the same way.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QuitSignal::Install();
  RegisterAllComponents();
  WorldConfig config;
  config.dataDir = cl.dataDir;
  config.headless = cl.headless;
  if (cl.seed) config.seed = static_cast<uint32_t>(*cl.seed);
  World world(config);

  PlatformServices::Of(world).Configure(PlatformConfig::FromEnvironment());
  InputSystem& input = world.GetOrAddSystem<InputSystem>();
  // Headless runs (CI, bots) stay quiet and never grab the sound card.
  AudioConfig audio;
  if (cl.headless) audio.output = AudioOutputMode::Silent;
  world.GetOrAddSystem<AudioSystem>(audio);

  if (!cl.headless) {
    RenderConfig rc;
    rc.width = 540;
    rc.height = 960;
    rc.title = "Downslide";
    if (!RenderSystem::Create(world, rc)) {
      std::fprintf(stderr, "downslide: cannot open a window (no display?). Run with --headless to play without one.\n");
      return 1;
    }
    GameObject::Create("WindowShortcuts")->AddComponent<WindowShortcuts>();
  } else {
    Screen::SetResolution(1080, 1920);
  }
  Application::set_targetFrameRate(cl.fps ? *cl.fps : cl.uncapped ? -1 : 60);
  Prefs::SetInt("launchCount", Prefs::GetInt("launchCount") + 1);

  // The game scene arrives with the match and menus; until then the engine demo runs.
  BuildDemoScene3D(world);
  AddDemoPhysics(world);
  BuildDemoUI(world);
  if (!cl.headless) AddDemoPanel(world, cl.demo);

  const int64_t frames = cl.frames.value_or(-1);
  if (cl.autoplay)
    input.PlayInput(std::make_unique<AutoplayInput>(frames, Vector2(Screen::width() * 0.5f, Screen::height() * 0.35f)));

  const float fixedDelta = 1.0f / 60.0f;
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  // Headless runs (tests, bots) go flat out unless a rate was asked for.
  const bool paced = !cl.headless || cl.fps;
  FramePacer pacer;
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
    world.Tick(dt);
    if (cl.headless && frames < 0 && i >= 600) break;  // headless without --frames: ten seconds
    if (paced) pacer.Wait(Application::targetFrameRate());
  }

  int rc = 0;
  if (!cl.screenshot.empty()) {
    if (cl.headless) {
      std::fprintf(stderr, "downslide: --screenshot needs a window (drop --headless)\n");
      rc = 1;
    } else if (!Screenshot::Capture(world, cl.screenshot)) {
      rc = 1;
    }
  }
  world.NotifyQuit();
  return rc;
}
