#include "engine/audio/audio_device.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {
namespace {

// Polls until done() or a generous deadline: the device thread runs in real time.
bool WaitFor(const std::function<bool()>& done, double seconds = 5.0) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(AudioDevice, DummyDeviceMixesASourceWhileTheGameSeesItPlayAndEnd) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  World world;
  AudioSystem& sys = AudioSystem::Of(world);  // first use, default configuration
  ASSERT_FALSE(sys.isSilent());
  EXPECT_EQ(sys.driverName(), "dummy");
  EXPECT_GT(sys.outputRate(), 0);

  GameObject::Create("camera")->AddComponent<AudioListener>();
  AudioClip clip("hum", std::vector<float>(14400, 0.5f), 1, 48000);  // 0.3 s
  auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
  s->set_clip(&clip);
  s->Play();
  world.Tick(1 / 60.f);
  // The mixing thread picks the voice up and renders it at full level.
  EXPECT_TRUE(WaitFor([&] { return sys.outputPeak() > 0.49f; })) << "peak " << sys.outputPeak();
  EXPECT_LE(sys.outputPeak(), 0.5f + 1e-6f);
  EXPECT_GT(sys.framesMixed(), 0u);

  int ticks = 1;
  while (s->isPlaying() && ticks < 100) {
    world.Tick(1 / 60.f);
    ++ticks;
  }
  EXPECT_EQ(ticks, 18);  // 18 × 1/60 s ≥ 0.3 s, 17 × 1/60 s is not
  EXPECT_FALSE(s->isPlaying());
  // The device finishes the voice by itself and hands it back.
  EXPECT_TRUE(WaitFor([&] {
    world.Tick(1 / 60.f);
    return sys.liveVoices() == 0;
  }));
}

TEST(AudioDevice, AnUnknownDriverRunsSilentWithOneWarningAndGameTimeIntact) {
  LogCapture log;
  World world;
  AudioSystem& sys = world.GetOrAddSystem<AudioSystem>(AudioConfig{.driver = "no-such-driver"});
  EXPECT_TRUE(sys.isSilent());
  EXPECT_EQ(log.CountContaining("Audio: no output device ("), 1);
  EXPECT_TRUE(log.Contains("unknown audio driver \"no-such-driver\"; available: "));
  EXPECT_TRUE(log.Contains("); running silent"));

  GameObject::Create("camera")->AddComponent<AudioListener>();
  AudioClip clip("hum", std::vector<float>(4800, 0.5f), 1, 48000);  // 0.1 s
  auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
  s->set_clip(&clip);
  s->Play();
  s->PlayOneShot(&clip);
  world.Run(5, 0.01f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.05f, 1e-4f);
  world.Run(6, 0.01f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(sys.liveVoices(), 0);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST(AudioDevice, ADriverSDLCannotStartIsReportedWithSDLsReason) {
  ScopedEnv env("SDL_AUDIODRIVER", "not-a-driver");
  LogCapture log;
  World world;
  AudioSystem& sys = AudioSystem::Of(world);
  EXPECT_TRUE(sys.isSilent());
  ASSERT_EQ(log.CountContaining("Audio: no output device ("), 1);
  EXPECT_TRUE(log.Contains("not-a-driver")) << log.entries()[0].text;
}

TEST(AudioDevice, EachWorldOpensAndClosesItsOwnDevice) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  for (int i = 0; i < 3; ++i) {
    World a;
    AudioSystem& sa = AudioSystem::Of(a);
    ASSERT_FALSE(sa.isSilent()) << "reopening after close, round " << i;
    EXPECT_TRUE(WaitFor([&] { return sa.framesMixed() > 0; }));
    {
      // The dummy driver has a single device: a second world is refused it, runs silent, and
      // leaves the first one's device running.
      LogCapture log;
      World b;
      AudioSystem& sb = AudioSystem::Of(b);
      EXPECT_TRUE(sb.isSilent());
      EXPECT_EQ(log.CountContaining("Audio: no output device ("), 1);
    }
    uint64_t before = sa.framesMixed();
    EXPECT_TRUE(WaitFor([&] { return sa.framesMixed() > before; }));
  }
}

}  // namespace
}  // namespace eng
