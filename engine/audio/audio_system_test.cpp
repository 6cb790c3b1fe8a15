/*
 * Runs components, system and mixer together and checks the samples that come out. Setting up a
 * source queues commands, a world tick posts them, and Render mixes a block on demand, so nothing
 * depends on timing. The test clip is a constant 0.8, which makes an expected sample a simple
 * product of gains. Changes to a sounding voice are given one block to settle before the level is
 * compared.
 */
#include "engine/audio/audio_system.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/world.h"

namespace eng {
namespace {

// The whole path from components to samples, mixed offline on this thread: sources, mixer
// groups and the listener as the game drives them, rendered by the same code as the device.
struct AudioRig {
  // world is declared before sys because the reference is taken from it. The offline output must
  // be chosen here, before a source or listener could create the default system.
  AudioRig()
      : sys(world.GetOrAddSystem<AudioSystem>(AudioConfig{.output = AudioOutputMode::Offline, .sampleRate = 48000})),
        clip("level", std::vector<float>(48000, 0.8f), 1, 48000) {
    listener = GameObject::Create("camera")->AddComponent<AudioListener>();
  }
  // Without a group the source goes to index 0, Master, as the ungrouped case below relies on.
  AudioSource* Source(const char* group = nullptr) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->set_clip(&clip);
    if (group) s->set_outputAudioMixerGroup(sys.mixer().FindGroup(group));
    return s;
  }
  // Left channel of a block; right is checked to match.
  std::vector<float> Render(int frames = 256) {
    // Two floats per frame, left then right.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    sys.RenderOffline(out.data(), frames);
    std::vector<float> left;
    for (size_t i = 0; i < out.size(); i += 2) {
      EXPECT_EQ(out[i], out[i + 1]);
      left.push_back(out[i]);
    }
    return left;
  }

  World world;
  AudioSystem& sys;
  AudioClip clip;
  AudioListener* listener;
};

class AudioSystemTest : public ::testing::Test, protected AudioRig {};

TEST_F(AudioSystemTest, ASourceAtHalfVolumeReachesTheOutputAtHalfLevel) {
  AudioSource* s = Source();
  s->set_volume(0.5f);
  s->Play();
  world.Tick(1 / 60.f);
  // 0.8 × 0.5 = 0.4 from the first sample on: a new voice starts at its level without a ramp.
  for (float v : Render()) ASSERT_FLOAT_EQ(v, 0.4f);
}

TEST(AudioSystem, MixerGroupsListenerAndMuteSetTheLevel) {
  struct Case {
    const char* what;
    const char* group;
    std::function<void(AudioRig&, AudioSource&)> setup;
    float level;
  };
  // Levels are 0.8 times the gains: -6.0206 dB is a factor of 0.5, giving 0.4, and a listener
  // volume of 0.25 gives 0.2. The -80 dB case needs real silence, since a plain conversion would
  // leave 0.00008, above the tolerance of 0.00001.
  const std::vector<Case> cases = {
      {"plain", "SFX", [](auto&, auto&) {}, 0.8f},
      {"SFX off (-100 dB)", "SFX", [](auto& t, auto&) { t.sys.mixer().SetFloat("SFXVolume", -100); }, 0.0f},
      {"music off leaves SFX", "SFX", [](auto& t, auto&) { t.sys.mixer().SetFloat("MusicVolume", -100); }, 0.8f},
      {"music off", "Music", [](auto& t, auto&) { t.sys.mixer().SetFloat("MusicVolume", -100); }, 0.0f},
      {"master -6 dB", "Music", [](auto& t, auto&) { t.sys.mixer().SetFloat("MasterVolume", -6.0206f); }, 0.4f},
      {"master off silences ungrouped", nullptr, [](auto& t, auto&) { t.sys.mixer().SetFloat("MasterVolume", -80); },
       0.0f},
      {"listener disabled", "SFX", [](auto& t, auto&) { t.listener->set_enabled(false); }, 0.0f},
      {"listener object inactive", "SFX", [](auto& t, auto&) { t.listener->gameObject().SetActive(false); }, 0.0f},
      {"no listener", "SFX", [](auto& t, auto&) { DestroyImmediate(&t.listener->gameObject()); }, 0.0f},
      {"listener volume", "SFX", [](auto&, auto&) { AudioListener::set_volume(0.25f); }, 0.2f},
      {"listener paused", "SFX", [](auto&, auto&) { AudioListener::set_pause(true); }, 0.0f},
      {"source muted", "SFX", [](auto&, auto& s) { s.set_mute(true); }, 0.0f},
      {"source paused", "SFX", [](auto&, auto& s) { s.Pause(); }, 0.0f},
  };
  for (const Case& c : cases) {
    // Each case in a fresh world, changed while the sound plays.
    AudioRig t;
    AudioSource* s = t.Source(c.group);
    s->set_loop(true);
    s->Play();
    t.world.Tick(1 / 60.f);
    // Confirms that the sound is playing at full level first, so a later 0 comes from the change
    // and not from a sound that never started.
    for (float v : t.Render()) ASSERT_FLOAT_EQ(v, 0.8f) << c.what;
    c.setup(t, *s);
    // The tick is what posts the change, as mixer and listener state is compared and sent at the
    // end of the frame.
    t.world.Tick(1 / 60.f);
    t.Render();  // the change ramps in over one block
    for (float v : t.Render()) ASSERT_NEAR(v, c.level, 1e-5f) << c.what;
  }
}

TEST_F(AudioSystemTest, AMuteSetInTheSameFrameAsPlayIsNeverHeard) {
  AudioSource* s = Source("SFX");
  s->Play();
  sys.mixer().SetFloat("SFXVolume", -100);
  world.Tick(1 / 60.f);
  // Exact zero from the very first sample. Play came before the mute, so this holds only because
  // group gains are posted ahead of the frame's voice commands.
  for (float v : Render()) ASSERT_EQ(v, 0.0f);
}

TEST_F(AudioSystemTest, SourcesSumAndOneShotsAreScaled) {
  AudioSource* a = Source();
  a->set_volume(0.25f);
  a->Play();
  a->PlayOneShot(&clip, 0.5f);  // 0.8 × 0.25 × 0.5
  AudioSource* b = Source();
  b->set_volume(0.5f);
  b->Play();
  world.Tick(1 / 60.f);
  // The parts are 0.8 × 0.25, then 0.8 × 0.25 × 0.5, then 0.8 × 0.5, together 0.7. The one-shot's
  // scale multiplies the source volume and does not replace it.
  for (float v : Render()) ASSERT_FLOAT_EQ(v, 0.2f + 0.1f + 0.4f);
}

TEST_F(AudioSystemTest, PitchChangesReachThePlayingVoice) {
  AudioClip shortClip("short", std::vector<float>(960, 0.5f), 1, 48000);  // 20 ms
  AudioSource* s = Source();
  s->set_clip(&shortClip);
  s->Play();
  // Set after Play, so it travels as a separate update behind the start command in the same frame.
  s->set_pitch(2);
  world.Tick(1 / 60.f);
  // 1024 frames hold the entire clip even at pitch 1. A lost pitch change would show as 960
  // sounding frames instead of 480.
  auto out = Render(1024);
  int sounding = 0;
  for (float v : out) sounding += v != 0.0f;
  EXPECT_EQ(sounding, 480);
}

TEST_F(AudioSystemTest, StoppedAndDestroyedSourcesFallSilentAndTheirVoicesReturn) {
  AudioSource* a = Source();
  a->set_loop(true);
  a->Play();
  AudioSource* b = Source();
  b->set_loop(true);
  b->Play();
  world.Tick(1 / 60.f);
  Render();
  // Both voices loop, so neither can come back by itself; the later drop to 0 must come from Stop
  // and from the destruction.
  EXPECT_EQ(sys.liveVoices(), 2);
  a->Stop();
  Destroy(&b->gameObject());
  world.Tick(1 / 60.f);
  Render();  // fade out
  for (float v : Render()) ASSERT_EQ(v, 0.0f);
  // Ids come back once the mixer is done with the voices, and RenderOffline collects them before
  // it returns.
  EXPECT_EQ(sys.liveVoices(), 0);
}

TEST_F(AudioSystemTest, VoicesBeyondTheLimitStaySilentButPlayForTheGame) {
  World w;
  auto& s = w.GetOrAddSystem<AudioSystem>(AudioConfig{.output = AudioOutputMode::Offline, .maxVoices = 2});
  // Create takes no world, and the checks on s below need these objects to belong to w, the world
  // made last.
  GameObject::Create("ears")->AddComponent<AudioListener>();
  auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
  LogCapture log;
  for (int i = 0; i < 4; ++i) src->PlayOneShot(&clip);
  // The third and fourth shots both exceed the limit of 2, but the warning is given once until the
  // live voices have drained.
  EXPECT_EQ(log.CountContaining("Audio: more than 2 sounds at once; \"level\""), 1);
  EXPECT_EQ(s.liveVoices(), 2);
  // The clip lasts 1 s, so the shots are still playing at 0.5 s and finished at 1.1 s. The two
  // without a voice keep the source's time just like the others.
  w.Tick(0.5f);
  EXPECT_TRUE(src->isPlaying());
  w.Tick(0.6f);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSystemTest, ListenerVolumeIsClampedAndRenderNeedsOfflineMode) {
  // The statics act on the current world's system, so the clamping is tested before a second world
  // is created.
  AudioListener::set_volume(3);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::set_volume(-1);
  EXPECT_EQ(AudioListener::volume(), 0.0f);

  World w;
  auto& silent = w.GetOrAddSystem<AudioSystem>(AudioConfig{.output = AudioOutputMode::Silent});
  EXPECT_TRUE(silent.isSilent());
  LogCapture log;
  // Room for four stereo frames. The call returns before mixing, so the buffer is left unwritten.
  float buf[8];
  silent.RenderOffline(buf, 4);
  EXPECT_TRUE(log.Contains("RenderOffline needs AudioOutputMode::Offline"));
}

}  // namespace
}  // namespace eng
