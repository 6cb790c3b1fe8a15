/*
 * Checks the mixer's arithmetic and its refusals without opening an audio device. The tests cover
 * decibel conversion, the default groups and parameters, gain inherited through the tree, and
 * rejected input. Levels are set through exposed names and observed through EffectiveGain,
 * GetFloat and version(), while LogCapture counts the messages that refusals leave behind.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/debug.h"

namespace eng {
namespace {

TEST(AudioMixer, DecibelsMapToLinearGain) {
  struct Case {
    float dB;
    float gain;
  } cases[] = {
      {0.0f, 1.0f},
      {-6.0206f, 0.5f},
      {-20.0f, 0.1f},
      {-40.0f, 0.01f},
      {6.0206f, 2.0f},
      {20.0f, 10.0f},
      {35.0f, 10.0f},  // capped at +20 dB
      {-79.9f, 1.0116e-4f},
      {-80.0f, 0.0f},
      {-100.0f, 0.0f},  // the game's "off"
      {-std::numeric_limits<float>::infinity(), 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
  };
  // The tolerance is 0.1% of the expected gain, so 0.0005 for 0.5, with a floor of 1e-7 for the
  // rows that expect 0.
  for (const Case& c : cases) EXPECT_NEAR(DbToGain(c.dB), c.gain, std::max(1e-3f * c.gain, 1e-7f)) << c.dB;
  EXPECT_NEAR(GainToDb(0.5f), -6.0206f, 1e-3f);
  EXPECT_EQ(GainToDb(0.0f), kSilentDb);
}

TEST(AudioMixer, DefaultMixerExposesTheThreeVolumes) {
  auto m = AudioMixer::CreateDefault();
  ASSERT_EQ(m->groups().size(), 3u);
  EXPECT_EQ(m->FindGroup("SFX"), m->FindGroup("Master/SFX"));
  EXPECT_EQ(m->FindGroup("Music")->parent(), &m->master());
  EXPECT_EQ(m->FindGroup("Music")->path(), "Master/Music");
  // The search covers whole paths, so Master matches itself and both children.
  EXPECT_EQ(m->FindMatchingGroups("Master").size(), 3u);
  EXPECT_EQ(m->FindGroup("Voice"), nullptr);
  EXPECT_EQ(m->exposedParameters(), (std::vector<std::string>{"MasterVolume", "SFXVolume", "MusicVolume"}));
  for (const auto& name : m->exposedParameters()) {
    // Starts away from 0 so that the check below proves GetFloat wrote the value.
    float v = 1;
    ASSERT_TRUE(m->GetFloat(name, v));
    EXPECT_EQ(v, 0.0f) << name;
  }
}

TEST(AudioMixer, SetFloatDrivesTheGroupAndItsChildren) {
  auto m = AudioMixer::CreateDefault();
  const int sfx = m->FindGroup("SFX")->index();
  const int music = m->FindGroup("Music")->index();
  uint64_t v0 = m->version();

  ASSERT_TRUE(m->SetFloat("SFXVolume", -100));
  float read = 0;
  ASSERT_TRUE(m->GetFloat("SFXVolume", read));
  EXPECT_EQ(read, -100.0f);  // read back as written
  EXPECT_EQ(m->EffectiveGain(sfx), 0.0f);
  EXPECT_EQ(m->EffectiveGain(music), 1.0f);
  EXPECT_GT(m->version(), v0);

  ASSERT_TRUE(m->SetFloat("SFXVolume", 0));
  ASSERT_TRUE(m->SetFloat("MasterVolume", -6.0206f));
  ASSERT_TRUE(m->SetFloat("MusicVolume", -6.0206f));
  // SFX is back at 0 dB and gets only Master's half; Music halves that again, 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(m->EffectiveGain(sfx), 0.5f, 1e-4f);
  EXPECT_NEAR(m->EffectiveGain(music), 0.25f, 1e-4f);

  uint64_t v1 = m->version();
  m->SetFloat("MusicVolume", -6.0206f);  // unchanged value: nothing to resend
  EXPECT_EQ(m->version(), v1);
  ASSERT_TRUE(m->ClearFloat("MasterVolume"));
  // SFX was never changed along with Master, so resetting Master alone brings it back to full
  // gain.
  EXPECT_NEAR(m->EffectiveGain(sfx), 1.0f, 1e-6f);
}

TEST(AudioMixer, UnknownParametersAndNaNAreRefusedWithAWarning) {
  auto m = AudioMixer::CreateDefault();
  LogCapture log;
  EXPECT_FALSE(m->SetFloat("VoiceVolume", -10));
  EXPECT_TRUE(log.Contains("no exposed parameter \"VoiceVolume\""));
  float v = 3;
  EXPECT_FALSE(m->GetFloat("VoiceVolume", v));
  // A failed read must leave the caller's variable untouched.
  EXPECT_EQ(v, 3.0f);
  EXPECT_FALSE(m->SetFloat("SFXVolume", std::numeric_limits<float>::quiet_NaN()));
  ASSERT_TRUE(m->GetFloat("SFXVolume", v));
  EXPECT_EQ(v, 0.0f);
  // The two refused SetFloat calls each warn; the failed GetFloat stays quiet.
  EXPECT_EQ(log.Count(LogType::Warning), 2);
}

TEST(AudioMixer, GroupsAreLimitedAndMustHangUnderThisMixer) {
  AudioMixer m;
  AudioMixer other;
  LogCapture log;
  EXPECT_EQ(m.AddGroup("Stray", &other.master()), nullptr);
  // Counting starts at 1 because Master already takes one of the 16 places, leaving room for 15
  // more.
  for (int i = 1; i < AudioMixer::kMaxGroups; ++i) {
    std::string name = "G";
    name += std::to_string(i);
    ASSERT_NE(m.AddGroup(name, &m.master()), nullptr);
  }
  EXPECT_EQ(m.AddGroup("OneTooMany", &m.master()), nullptr);
  // One error for the parent from another mixer, one for the group past the limit.
  EXPECT_EQ(log.Count(LogType::Error), 2);
  AudioMixerGroup* g = m.FindGroup("G3");
  m.ExposeVolume("G3Volume", *g);
  ASSERT_TRUE(m.SetFloat("G3Volume", -20));
  // Master is still at 0 dB, so the gain is G3's own, 10^(-20/20) = 0.1.
  EXPECT_NEAR(m.EffectiveGain(g->index()), 0.1f, 1e-6f);
  // An index outside the list yields silence rather than an out-of-range access.
  EXPECT_EQ(m.EffectiveGain(99), 0.0f);
}

}  // namespace
}  // namespace eng
