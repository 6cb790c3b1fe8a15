/*
 * Tests the sound layer without a sound device: music switching and fading, one-shot effects,
 * pitch steps, synthesised patches and the shipped sound bank. The fixture sets up a world with a
 * silent audio system, and time passes only through world.Tick, so fades and clip ends fall at
 * known moments. The patch and bank tests need no fixture; those that load or render make a bare
 * world of their own.
 */
#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/serial/resources.h"
#include "engine/testing/temp_dir.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/audio/register_audio.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/audio/sound_bank.h"
#include "toolkit/audio/sound_patch.h"

namespace {

using namespace Ovix::MoxaToolkit;

// A constant level, mono at 8000 samples a second: 2 seconds make 16000 samples. The caller owns
// the clip and must keep it while a source plays it.
std::unique_ptr<eng::AudioClip> Beep(float seconds, const char* name = "beep") {
  return std::make_unique<eng::AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f), 1, 8000);
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Debug::SetStderrEnabled(false);
    RegisterAudioTypes();
    eng::AudioConfig cfg;
    cfg.output = eng::AudioOutputMode::Silent;
    // Configured before any test adds a source, so that the silent output is the one in use.
    world.GetOrAddSystem<eng::AudioSystem>(cfg);
  }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }
  eng::AudioSource* Source(const char* name, eng::AudioClip* clip) {
    auto* go = eng::GameObject::Create(name);
    auto* s = go->AddComponent<eng::AudioSource>();
    s->set_playOnAwake(false);
    // Looping rules out a clip that simply ran out: when a test finds a source stopped, something
    // stopped it.
    s->set_loop(true);
    s->set_clip(clip);
    return s;
  }
  AudioManager* Manager() {
    auto* go = eng::GameObject::Create("Audio");
    auto* m = go->AddComponent<AudioManager>();
    m->listener.Reset(go->AddComponent<eng::AudioListener>());
    return m;
  }
  float Db(const char* param) {
    // Stays at 1234 if the mixer writes nothing, so a misspelt parameter shows up as a wrong
    // level.
    float db = 1234;
    eng::AudioSystem::Of(world).mixer().GetFloat(param, db);
    return db;
  }
  eng::World world;
};

TEST_F(AudioTest, SetupSwitchesTheListenerAndBothGroups) {
  AudioManager* m = Manager();
  m->Setup(true, false, true);
  EXPECT_TRUE(m->listener->enabled());
  EXPECT_EQ(Db("SFXVolume"), AudioManager::kOffDb);
  EXPECT_EQ(Db("MusicVolume"), AudioManager::kOnDb);
  m->Setup(false, true, false);
  EXPECT_FALSE(m->listener->enabled());
  EXPECT_EQ(Db("SFXVolume"), AudioManager::kOnDb);
  EXPECT_EQ(Db("MusicVolume"), AudioManager::kOffDb);
}

TEST_F(AudioTest, CrossFadeRampsOverGameTimeThenStopsTheOldMusic) {
  auto clip = Beep(2);
  AudioManager* m = Manager();
  auto* a = Source("A", clip.get());
  auto* b = Source("B", clip.get());
  m->PlayMusic(a);
  EXPECT_TRUE(a->isPlaying());
  m->CrossFadeMusic(b, 0.5f);
  EXPECT_EQ(m->currentMusicSource.get(), b);  // at once
  EXPECT_TRUE(b->isPlaying());
  world.Tick(0.25f);
  world.Tick(0.01f);
  // 0.26 s into a 0.5 s fade a linear ramp stands at 0.48 for the old music and 0.52 for the new,
  // both within the tolerance.
  EXPECT_NEAR(a->volume(), 0.5f, 0.03f);
  EXPECT_NEAR(b->volume(), 0.5f, 0.03f);
  // Another 0.4 s brings the total to 0.66 s, past the end of the fade.
  for (int i = 0; i < 40; ++i) world.Tick(0.01f);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(b->volume(), 1.0f);
  EXPECT_FALSE(m->crossFadeCoroutine);
}

TEST_F(AudioTest, AZeroSecondCrossFadeAndNewMusicCancelTheRunningFade) {
  auto clip = Beep(2);
  AudioManager* m = Manager();
  auto* a = Source("A", clip.get());
  auto* b = Source("B", clip.get());
  auto* c = Source("C", clip.get());
  m->PlayMusic(a);
  m->CrossFadeMusic(b, 0);
  // No tick has run since the call: a fade of zero seconds finishes inside it.
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
  EXPECT_EQ(b->volume(), 1.0f);

  m->CrossFadeMusic(a, 1.0f);
  world.Tick(0.1f);
  m->PlayMusic(c);  // cancels the fade: a and b stop where they are, c alone plays
  // Two seconds is longer than the cancelled fade had left, so if it were still running it would
  // reach its end here and disturb the volumes.
  for (int i = 0; i < 20; ++i) world.Tick(0.1f);
  EXPECT_TRUE(c->isPlaying());
  EXPECT_EQ(c->volume(), 1.0f);
  EXPECT_FALSE(a->isPlaying());

  // Fading the current music into itself keeps it playing.
  m->CrossFadeMusic(c, 0.3f);
  // One second outlasts the 0.3 s fade, so the step that stops the old music has had its chance to
  // stop c, which is both old and new here.
  for (int i = 0; i < 10; ++i) world.Tick(0.1f);
  EXPECT_TRUE(c->isPlaying());
}

TEST_F(AudioTest, SfxPlaysInAPlayerNamedAfterItsClipThatWaitsForTheNextPlayWhenItEnds) {
  auto beep = Beep(0.2f, "coin");
  auto* parent = eng::GameObject::Create("Parent");
  SFX empty;
  // Without a clip nothing is created, not even an empty child under the parent.
  EXPECT_EQ(empty.Play(&parent->transform()), nullptr);
  EXPECT_EQ(parent->transform().childCount(), 0);

  SFX sfx;
  sfx.clip.Reset(beep.get());
  sfx.group.Reset(eng::AudioSystem::Of(world).mixer().FindGroup("SFX"));
  SFXInstance* inst = sfx.Play(&parent->transform());
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(inst->gameObject().name(), "SFX_coin");
  EXPECT_EQ(inst->transform().parent(), &parent->transform());
  EXPECT_TRUE(inst->audioSource->isPlaying());
  EXPECT_EQ(inst->audioSource->outputAudioMixerGroup()->name(), "SFX");
  // Tells a parked player from a destroyed one, which the raw pointer could not.
  eng::ObjectRef<SFXInstance> ref(inst);
  // 0.6 s of ticks against a 0.2 s clip.
  for (int i = 0; i < 30; ++i) world.Tick(0.02f);
  // The sound ended: the player waits, inactive, and the next play under the same parent takes
  // it as a fresh one; a play elsewhere gets a player of its own.
  ASSERT_TRUE(ref);
  EXPECT_FALSE(ref->gameObject().activeSelf());
  // Leaves a mark on the parked player; the pitch of 1 expected further down shows that reuse
  // resets it.
  ref->audioSource->set_pitch(2.0f);
  auto fuel = Beep(0.2f, "fuel");
  SFX second;
  second.clip.Reset(fuel.get());
  auto* other = eng::GameObject::Create("Other");
  // A player is already waiting under Parent, yet this one is new: waiting players are matched by
  // their parent.
  SFXInstance* elsewhere = second.Play(&other->transform());
  ASSERT_NE(elsewhere, nullptr);
  EXPECT_NE(elsewhere, ref.get());
  EXPECT_EQ(elsewhere->transform().parent(), &other->transform());
  SFXInstance* again = second.Play(&parent->transform());
  ASSERT_EQ(again, ref.get());
  EXPECT_TRUE(again->gameObject().activeSelf());
  EXPECT_EQ(again->gameObject().name(), "SFX_fuel");
  EXPECT_EQ(again->transform().parent(), &parent->transform());
  EXPECT_EQ(again->audioSource->pitch(), 1.0f);
  EXPECT_EQ(again->audioSource->outputAudioMixerGroup(), nullptr);  // the second has no group
  EXPECT_TRUE(again->audioSource->isPlaying());

  // A parked player goes with its parent; the next play there then builds a new one.
  for (int i = 0; i < 30; ++i) world.Tick(0.02f);
  eng::ObjectRef<SFXInstance> parkedElsewhere(elsewhere);
  ASSERT_TRUE(parkedElsewhere);
  // The object and its parked child are gone after the next tick, which is why one follows before
  // the check.
  world.Destroy(other);
  world.Tick(0.02f);
  EXPECT_FALSE(parkedElsewhere);
  auto* third = eng::GameObject::Create("Third");
  SFXInstance* fresh = sfx.Play(&third->transform());
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, ref.get());
  EXPECT_TRUE(fresh->audioSource->isPlaying());
  EXPECT_EQ(fresh->gameObject().name(), "SFX_coin");
}

TEST_F(AudioTest, PitchClimbsTheScaleTables) {
  struct Case {
    // A reference, so each case reads the shared table itself and not a copy.
    const std::vector<int>& scale;
    int count;
    int semitones;
  } cases[] = {
      {SFXInstance::majorScale, 0, 0},          {SFXInstance::majorScale, -2, 0},
      {SFXInstance::majorScale, 3, 5},          {SFXInstance::majorScale, 8, 14},
      {SFXInstance::majorScaleLoop, 7, 0},      {SFXInstance::majorScaleLoop, 9, 4},
      {SFXInstance::majorScaleMirrored, 7, 12}, {SFXInstance::majorScaleMirrored, 14, 0},
  };
  // Counts are steps above the root, and negative ones stay on it. The plain scale climbs past the
  // octave (step 8 is 14), the loop restarts every 7 steps (9 is step 2, so 4), and the mirrored
  // one peaks at 12 on step 7 and is back at 0 on step 14.
  for (const Case& c : cases) EXPECT_EQ(SFXInstance::SemitonesOf(c.scale, c.count), c.semitones) << c.count;
  auto beep = Beep(1);
  SFX sfx;
  sfx.clip.Reset(beep.get());
  SFXInstance* inst = sfx.Play(nullptr);
  inst->RisingPitchShiftingScale(SFXInstance::majorScale, 3);
  // Step 3 is 5 semitones, and each multiplies the pitch by 1.06, giving about 1.3382. Exact equal
  // temperament would give 1.3348, which this tolerance tells apart.
  EXPECT_NEAR(inst->audioSource->pitch(), std::pow(1.06f, 5.0f), 1e-5);
  inst->RisingPitchShiftingScale(SFXInstance::majorScaleLoop, 7);
  // Back to exactly 1: the pitch is set from the step count, not multiplied onto the one before.
  EXPECT_EQ(inst->audioSource->pitch(), 1.0f);
}

TEST(SoundPatch, NotesAreNamedAsMusiciansWriteThem) {
  struct Case {
    const char* note;
    float hz;
  } good[] = {{"A4", 440.0f}, {"A3", 220.0f}, {"C4", 261.626f}, {"C#4", 277.183f}, {"Eb4", 311.127f}, {"a5", 880.0f}};
  // The octave number changes at C, so C4 lies nine semitones below A4. Sharps, flats and
  // lower-case letters are accepted.
  for (const Case& c : good) {
    float hz = 0;
    ASSERT_TRUE(NoteFrequency(c.note, hz)) << c.note;
    EXPECT_NEAR(hz, c.hz, 0.01f) << c.note;
  }
  // A note needs a letter from A to G first and a single-digit octave last, without a sign.
  for (const char* bad : {"", "H4", "A", "A#", "A-1", "A44", "4A"}) {
    float hz = 0;
    EXPECT_FALSE(NoteFrequency(bad, hz)) << bad;
  }
}

TEST(SoundPatch, ASequenceHoldsAndRestsOnItsGrid) {
  eng::World world;
  SoundPatch p;
  p.seconds = 2;
  p.peak = 0.5f;
  SoundSequence q;
  q.bpm = 120;  // one step = 0.25 s
  // The first note sounds from 0 to 0.5 s because "-" extends it, "." is silent until 0.75 s, and
  // the last note ends at 1 s.
  q.notes = "A4 - . A4";
  // A short release keeps the held note from ringing on into the rest.
  q.envelope.release = 0.001f;
  p.sequences.push_back(q);
  auto clip = p.Render("seq", 8000);
  ASSERT_NE(clip, nullptr);
  auto s = clip->data();
  // Sums the squared samples between two times. The windows start and end a little inside the
  // steps, away from attacks and releases.
  auto energy = [&](float from, float to) {
    double e = 0;
    for (int i = static_cast<int>(from * 8000); i < static_cast<int>(to * 8000); ++i) e += s[i] * s[i];
    return e;
  };
  EXPECT_GT(energy(0.30f, 0.45f), 1.0);   // held into the second step
  EXPECT_LT(energy(0.52f, 0.73f), 1e-6);  // the rest
  EXPECT_GT(energy(0.80f, 0.95f), 1.0);   // the last note
  EXPECT_LT(energy(1.10f, 2.0f), 1e-6);   // nothing after
}

TEST(SoundPatch, BadLayersAreReportedWithTheirPlace) {
  eng::World world;
  eng::Debug::SetStderrEnabled(false);
  eng::LogCapture log;
  SoundPatch p;
  SoundSequence q;
  q.notes = "C4 X9";
  p.sequences.push_back(q);
  // One bad note fails the whole sound, although C4 before it is valid. The message gives the
  // layer's index and the offending text.
  EXPECT_EQ(p.Render("broken"), nullptr);
  EXPECT_TRUE(log.Contains("Sound \"broken\": sequences/0: bad note \"X9\""));
  SoundPatch t;
  t.tones.push_back(SoundTone{.wave = "organ"});
  EXPECT_EQ(t.Render("organ"), nullptr);
  EXPECT_TRUE(log.Contains("tones/0: unknown wave \"organ\""));
  // Reached even when a check above fails, as those are EXPECTs and do not end the test.
  eng::Debug::SetStderrEnabled(true);
}

TEST(SoundBank, EveryShippedSoundRendersAndIsReachableByPath) {
  eng::World world;
  RegisterAudioTypes();
  eng::LogCapture log;
  auto names = LoadSoundBank();
  for (const char* want : {"jump", "perfect", "bad", "boost", "dive", "fuel", "coin", "hit", "break", "splash", "win",
                           "lose", "click", "music_menu", "music_race"}) {
    auto* clip = eng::Resources::Load<eng::AudioClip>(std::string("audio/") + want);
    ASSERT_NE(clip, nullptr) << want;
    EXPECT_GT(clip->length(), 0.02f) << want;
  }
  // Loading a clip is not enough: rendering the bank must not have logged an error either.
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
}

TEST(SoundBank, TheMixerAndItsGroupsHaveContentPaths) {
  eng::World world;
  RegisterMixerAssets(world);
  // Compares addresses: the path leads to this world's own mixer, not to a copy.
  EXPECT_EQ(eng::Resources::LoadObject("audio/mixer"), &eng::AudioSystem::Of(world).mixer());
  EXPECT_EQ(eng::Resources::LoadObject("audio/groups/Music"), eng::AudioSystem::Of(world).mixer().FindGroup("Music"));
}

}  // namespace
