/*
 * Checks the game-side clock of AudioSource by ticking a world in fixed steps and reading
 * isPlaying and time. The fixture installs a silent AudioSystem, so no voice is ever created and
 * the results come from AudioSource::Advance alone. Most expectations follow from one ratio: a
 * clip of 5760 frames against a step of 2400 frames at normal pitch. Warnings are read through a
 * log capture opened just before the calls that should cause them.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/world.h"

namespace eng {
namespace {

// Playing state and time of sources, with no output at all: they must behave as with sound.
class AudioSourceTest : public ::testing::Test {
 protected:
  // At 48000 Hz one step is 2400 frames, so the 5760-frame clip survives two ticks (4800) and ends
  // on the third (7200). The clip length is not a multiple of the step, which keeps rounding from
  // deciding the result.
  static constexpr float kDt = 0.05f;

  AudioSourceTest() {
    // Must come before any source plays, since AudioSystem::Of would otherwise create the system
    // with its default configuration, which asks for a device.
    world.GetOrAddSystem<AudioSystem>(AudioConfig{.output = AudioOutputMode::Silent});
    clip = library().Add(std::make_unique<AudioClip>("tone", std::vector<float>(5760, 0.5f), 1, 48000));  // 0.12 s
  }
  AudioClipLibrary& library() { return world.Service<AudioClipLibrary>(); }
  // The clip is set last, after playOnAwake: OnEnable does nothing without a clip, so the helper
  // returns an idle source.
  AudioSource* Source(bool playOnAwake = false) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->set_playOnAwake(playOnAwake);
    s->set_clip(clip);
    return s;
  }

  World world;
  AudioClip* clip = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthThenStopsAndRewinds) {
  AudioSource* s = Source();
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  world.Tick(kDt);
  EXPECT_NEAR(s->time(), 0.05f, 1e-5f);
  world.Tick(kDt);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.10f, 1e-5f);
  world.Tick(kDt);  // 0.15 s > 0.12 s
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, PitchScalesHowLongTheClipPlays) {
  struct Case {
    float pitch;
    int ticksStillPlaying;  // of 0.05 s; the next tick ends it
  } cases[] = {{1.0f, 2}, {2.0f, 1}, {0.5f, 4}, {0.25f, 9}};
  for (const Case& c : cases) {
    AudioSource* s = Source();
    s->set_pitch(c.pitch);
    s->Play();
    world.Run(c.ticksStillPlaying, kDt);
    EXPECT_TRUE(s->isPlaying()) << c.pitch;
    EXPECT_NEAR(s->time(), kDt * c.ticksStillPlaying * c.pitch, 1e-4f) << c.pitch;
    world.Tick(kDt);
    EXPECT_FALSE(s->isPlaying()) << c.pitch;
  }
}

TEST_F(AudioSourceTest, LoopingWrapsTimeAndNeverEnds) {
  AudioSource* s = Source();
  s->set_loop(true);
  s->Play();
  // 7200 frames wrap to 1440, which is 0.03 s.
  world.Run(3, kDt);  // 0.15 s into a 0.12 s loop
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.03f, 1e-4f);
  world.Run(100, kDt);
  EXPECT_TRUE(s->isPlaying());
  s->set_loop(false);
  // Three ticks cover 7200 frames, more than a whole clip, so playback must end wherever the loop
  // happened to be.
  world.Run(3, kDt);
  EXPECT_FALSE(s->isPlaying());
}

// Ten ticks pass while paused, far more than the clip's length, so a clock that kept running would
// have ended the sound.
TEST_F(AudioSourceTest, PauseFreezesAndPlayOrUnPauseResume) {
  AudioSource* s = Source();
  s->Play();
  world.Tick(kDt);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  world.Run(10, kDt);
  EXPECT_NEAR(s->time(), 0.05f, 1e-5f);
  s->Play();  // resumes rather than restarting
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.05f, 1e-5f);
  s->Pause();
  s->UnPause();
  world.Tick(kDt);
  EXPECT_NEAR(s->time(), 0.10f, 1e-5f);
}

TEST_F(AudioSourceTest, PlayRestartsStopRewindsAndTimeSetsTheStart) {
  AudioSource* s = Source();
  s->Play();
  world.Run(2, kDt);
  // Play on a sounding clip goes back to 0, unlike Play on a paused one.
  s->Play();
  EXPECT_EQ(s->time(), 0.0f);
  world.Tick(kDt);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  // set_time on a stopped source is kept as the start for the next Play: 0.1 s is frame 4800, and
  // one more tick reaches 7200, past the end.
  s->set_time(0.1f);
  s->Play();
  EXPECT_NEAR(s->time(), 0.1f, 1e-5f);
  world.Tick(kDt);
  EXPECT_FALSE(s->isPlaying());  // 0.1 + 0.05 is past the end
  s->set_time(5.0f);             // clamped to the clip
  EXPECT_NEAR(s->time(), 0.12f, 1e-5f);
}

// The system advances sources by unscaledDeltaTime, so a time scale of 0 must leave the step at
// 0.05 s.
TEST_F(AudioSourceTest, AudioRunsOnRealTimeNotTheScaledClock) {
  AudioSource* s = Source();
  world.time().timeScale = 0;  // a paused game still plays its menu sounds
  s->Play();
  world.Tick(kDt);
  EXPECT_NEAR(s->time(), 0.05f, 1e-5f);
}

TEST_F(AudioSourceTest, ListenerPauseFreezesEverySource) {
  AudioSource* s = Source();
  s->Play();
  AudioListener::set_pause(true);
  world.Run(5, kDt);
  // A listener pause stops the system from advancing sources but leaves their own paused flag
  // alone, so isPlaying stays true while time stands still.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  AudioListener::set_pause(false);
  world.Tick(kDt);
  EXPECT_NEAR(s->time(), 0.05f, 1e-5f);
}

TEST_F(AudioSourceTest, OneShotsPlayAlongsideWithoutTouchingTheClip) {
  AudioSource* s = Source();
  // With no clip set, isPlaying can be true only because of the one-shot.
  s->set_clip(nullptr);
  s->PlayOneShot(clip, 0.5f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->clip(), nullptr);
  // The 0.5 scale affects loudness, not duration: the one-shot lasts until the third tick, like
  // the main clip.
  world.Run(2, kDt);
  EXPECT_TRUE(s->isPlaying());
  world.Tick(kDt);
  EXPECT_FALSE(s->isPlaying());

  s->PlayOneShot(clip);
  s->PlayOneShot(clip);
  s->Stop();  // ends one-shots too
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsActivationAndDisablingStops) {
  GameObject* go = GameObject::Create("music");
  // The object is inactive before the component is added, so playback has to begin with the
  // activation below and not with AddComponent.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->set_clip(clip);
  s->set_loop(true);
  EXPECT_TRUE(s->playOnAwake());  // the default
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  world.Tick(kDt);
  // Disabling runs Stop, which rewinds as well as silencing; the next activation starts from 0
  // again.
  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  s->set_enabled(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourceRefusesToPlayWithAWarning) {
  AudioSource* s = Source();
  s->set_enabled(false);
  LogCapture log;
  s->Play();
  s->PlayOneShot(clip);
  EXPECT_FALSE(s->isPlaying());
  // One warning from Play and one from PlayOneShot; both share the wording and differ in the
  // method name before it.
  EXPECT_EQ(log.CountContaining("the source on \"speaker\" is disabled or inactive; not playing"), 2);
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothing) {
  AudioSource* s = Source();
  s->set_clip(nullptr);
  LogCapture log;
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  // A missing clip is silent for Play, as a source may have none set, but PlayOneShot was handed
  // the null directly and warns.
  EXPECT_EQ(log.entries().size(), 0u);
  s->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains("AudioSource.PlayOneShot: no clip given on \"speaker\""));
}

TEST_F(AudioSourceTest, ChangingTheClipStopsPlayback) {
  AudioSource* s = Source();
  s->Play();
  s->set_clip(clip);  // same clip: nothing happens
  EXPECT_TRUE(s->isPlaying());
  // The data differs even though the setter compares clip objects, not samples; a different
  // pointer is enough to stop playback.
  AudioClip* other = library().Add(std::make_unique<AudioClip>("other", std::vector<float>(100), 1, 48000));
  s->set_clip(other);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, AClipRemovedWhilePlayingStillFinishes) {
  AudioSource* s = Source();
  s->Play();
  world.Tick(kDt);
  ASSERT_TRUE(library().Remove("tone"));
  // The source's reference reads null after removal, while its playback still holds a share of the
  // samples. Time keeps counting because time() reads that share, not the clip.
  EXPECT_EQ(s->clip(), nullptr);
  EXPECT_TRUE(s->isPlaying());
  world.Tick(kDt);
  EXPECT_NEAR(s->time(), 0.10f, 1e-5f);
  world.Tick(kDt);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SettersClampToTheirRanges) {
  AudioSource* s = Source();
  s->set_volume(2);
  EXPECT_EQ(s->volume(), 1.0f);
  s->set_volume(-1);
  EXPECT_EQ(s->volume(), 0.0f);
  s->set_pitch(5);
  EXPECT_EQ(s->pitch(), 3.0f);
  s->set_pitch(-1);
  EXPECT_EQ(s->pitch(), 0.0f);
  // NaN leaves the stored pitch unchanged, here the 0 from the line before.
  s->set_pitch(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s->pitch(), 0.0f);
}

// The copied values are those listed in AudioSource::Reflect. Playback state is not among them, so
// the copy plays because it is enabled in a live scene, not because it inherited a running sound.
TEST_F(AudioSourceTest, InstantiatedCopyKeepsStoredFieldsAndPlaysOnAwake) {
  AudioMixerGroup* sfx = AudioSystem::Of(world).mixer().FindGroup("SFX");
  GameObject* tpl = GameObject::CreateIn(world.assetScene(), "SFX_template");
  auto* src = tpl->AddComponent<AudioSource>();
  src->set_clip(clip);
  src->set_outputAudioMixerGroup(sfx);
  src->set_volume(0.3f);
  src->set_pitch(1.5f);
  src->set_loop(true);
  src->set_mute(true);
  EXPECT_FALSE(src->isPlaying());  // templates never play

  GameObject* copy = Instantiate(*tpl);
  auto* s = copy->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip(), clip);
  EXPECT_EQ(s->outputAudioMixerGroup(), sfx);
  EXPECT_FLOAT_EQ(s->volume(), 0.3f);
  EXPECT_FLOAT_EQ(s->pitch(), 1.5f);
  EXPECT_TRUE(s->loop());
  EXPECT_TRUE(s->mute());
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ADestroyedSourceIsForgotten) {
  AudioSource* s = Source();
  // Looping keeps the source in the system's tracked list, so it is still listed when its object
  // is destroyed.
  s->set_loop(true);
  s->Play();
  Destroy(&s->gameObject());
  world.Run(3, kDt);  // the system must not touch the dead source
  EXPECT_EQ(world.scene().roots().size(), 0u);
}

}  // namespace
}  // namespace eng
