/*
 * Checks the sound path from preset to finished clip. SynthSamples is judged on its output alone:
 * length, repeatability, level, loop seam and refused arguments. SynthBuffer is driven directly
 * with one tone whose samples can be worked out by hand. The clip tests then wrap samples in
 * AudioClip, and the last test looks clips up by name in AudioClipLibrary and replaces and removes
 * one.
 */
#include "engine/audio/synth.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/core/object.h"

namespace eng {
namespace {

// An empty buffer gives 0. A NaN would go unnoticed, since std::max keeps p when the comparison is
// false, so finiteness needs its own check.
float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

TEST(Synth, EveryPresetIsDeterministicSaneAndExactlyAsLongAsAsked) {
  for (const StandardClip& c : StandardClips()) {
    for (int rate : {44100, 48000}) {
      SCOPED_TRACE(std::string(c.name) + " @ " + std::to_string(rate));
      auto a = SynthSamples(c.preset, c.seconds, rate);
      auto b = SynthSamples(c.preset, c.seconds, rate);
      // The product is rounded, not truncated: 0.7f is slightly below 0.7, so at 48000 Hz it gives
      // about 33599.9994 and must still yield 33600.
      ASSERT_EQ(a.size(), static_cast<size_t>(std::llround(double(c.seconds) * rate)));
      EXPECT_EQ(a, b);  // bit for bit
      for (float v : a) ASSERT_TRUE(std::isfinite(v));
      EXPECT_LE(Peak(a), 1.0f);
      EXPECT_GT(Peak(a), 0.3f);  // audible, not a silent buffer
    }
  }
}

TEST(Synth, PresetsScaleToAnyLengthAndDiffer) {
  std::vector<std::vector<float>> all;
  for (const StandardClip& c : StandardClips()) {
    auto s = SynthSamples(c.preset, 0.5f, 48000);
    EXPECT_EQ(s.size(), 24000u) << c.name;
    // All buffers have the same length here, so a difference can only come from the sample values.
    for (auto& other : all) EXPECT_NE(s, other) << c.name;
    all.push_back(std::move(s));
  }
  // The shortest useful request: one sample period, which rounds to a single sample.
  EXPECT_EQ(SynthSamples(SynthPreset::Coin, 1.0f / 44100, 44100).size(), 1u);
}

TEST(Synth, MusicLoopsWithoutAJumpAtTheSeam) {
  auto s = SynthSamples(SynthPreset::Music, 8.0f, 44100);
  ASSERT_EQ(s.size(), 352800u);
  EXPECT_LT(std::abs(s.front()), 0.01f);
  EXPECT_LT(std::abs(s.back()), 0.01f);
  // Every beat of the four bars carries sound (no silent gaps in the bed).
  const size_t beat = s.size() / 16;
  // 352800 / 16 = 22050 samples, so each slice is half a second.
  for (size_t b = 0; b < 16; ++b) {
    std::vector<float> part(s.begin() + static_cast<std::ptrdiff_t>(b * beat),
                            s.begin() + static_cast<std::ptrdiff_t>((b + 1) * beat));
    EXPECT_GT(Peak(part), 0.05f) << "beat " << b;
  }
}

TEST(Synth, BadLengthsAndRatesThrow) {
  // NaN compares false with everything, so a plain "too small or too large" test would let it
  // through.
  for (float seconds : {0.0f, -1.0f, 601.0f, std::numeric_limits<float>::quiet_NaN()})
    EXPECT_THROW(SynthSamples(SynthPreset::Blip, seconds, 44100), std::invalid_argument) << seconds;
  for (int rate : {0, 4000, 400000})
    EXPECT_THROW(SynthSamples(SynthPreset::Blip, 0.1f, rate), std::invalid_argument) << rate;
}

TEST(SynthBuffer, LayersAddAndAreCutAtTheEnd) {
  SynthBuffer b(0.01f, 48000);
  ToneSpec t;
  t.startHz = t.endHz = 1000;
  t.start = 0.005f;
  t.duration = 1.0f;  // runs past the end
  // With no attack, decay or release the tone has full gain from its first sample, so the crest
  // can reach 1.
  t.env = {0, 0, 0};
  b.AddTone(t);
  ASSERT_EQ(b.samples().size(), 480u);
  // 0.005 s at 48000 Hz is 240 samples, and nothing may be written before the layer starts.
  for (size_t i = 0; i < 240; ++i) ASSERT_EQ(b.samples()[i], 0.0f);
  // A 1 kHz sine at 48 kHz: 48 samples per cycle, a quarter cycle in is the crest.
  EXPECT_NEAR(b.samples()[240 + 12], 1.0f, 1e-5f);
  b.Normalize(0.5f);
  EXPECT_NEAR(Peak(b.samples()), 0.5f, 1e-6f);
}

TEST(AudioClip, SynthClipIsNamedMonoAndAsLongAsAsked) {
  auto clip = AudioClip::Synth(SynthPreset::Perfect, 0.7f, 48000);
  EXPECT_EQ(clip->name(), "perfect");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 48000);
  EXPECT_EQ(clip->samples(), 33600);
  EXPECT_FLOAT_EQ(clip->length(), 0.7f);
}

TEST(AudioClip, RejectsWhatTheMixerCannotPlay) {
  // Six samples divide evenly by three, so it is the channel count that is refused; the
  // five-sample case below fails for its incomplete stereo frame.
  EXPECT_THROW(AudioClip("x", std::vector<float>(6), 3, 44100), std::invalid_argument);
  EXPECT_THROW(AudioClip("x", std::vector<float>(6), 0, 44100), std::invalid_argument);
  EXPECT_THROW(AudioClip("x", std::vector<float>(5), 2, 44100), std::invalid_argument);
  EXPECT_THROW(AudioClip("x", std::vector<float>(6), 1, 1000), std::invalid_argument);
  AudioClip ok("stereo", std::vector<float>(96000), 2, 48000);
  // samples() counts per channel: 96000 interleaved values in 2 channels make 48000.
  EXPECT_EQ(ok.samples(), 48000);
  EXPECT_FLOAT_EQ(ok.length(), 1.0f);
}

TEST(AudioClip, SetDataLeavesEarlierPlaybacksTheirData) {
  AudioClip clip("c", std::vector<float>(10, 0.25f), 1, 44100);
  // Holding this pointer stands in for a playback in progress, so SetData has to install new data
  // instead of overwriting the old.
  std::shared_ptr<const ClipData> playing = clip.shared();
  clip.SetData(std::vector<float>(20, 0.5f));
  EXPECT_EQ(playing->frames(), 10);
  EXPECT_EQ(playing->samples[0], 0.25f);
  EXPECT_EQ(clip.samples(), 20);
  EXPECT_THROW(clip.SetData(std::vector<float>()), std::invalid_argument);
}

TEST(AudioClipLibrary, HoldsTheStandardClipsByName) {
  AudioClipLibrary lib;
  lib.AddStandardClips();
  for (const char* name : {"blip", "whoosh", "thud", "click", "coin", "boost", "perfect", "fail", "music"})
    ASSERT_NE(lib.Find(name), nullptr) << name;
  EXPECT_FLOAT_EQ(lib.Find("music")->length(), 8.0f);

  ObjectRef<AudioClip> old(lib.Find("coin"));
  lib.Add(std::make_unique<AudioClip>("coin", std::vector<float>(100), 1, 44100));
  EXPECT_FALSE(old);  // replaced: the old clip's handles read null
  EXPECT_EQ(lib.Find("coin")->samples(), 100);
  EXPECT_TRUE(lib.Remove("coin"));
  EXPECT_EQ(lib.Find("coin"), nullptr);
  // Nine standard clips minus the removed one; had Add appended the second "coin" instead of
  // replacing the first, one more would remain.
  EXPECT_EQ(lib.clips().size(), 8u);
}

}  // namespace
}  // namespace eng
