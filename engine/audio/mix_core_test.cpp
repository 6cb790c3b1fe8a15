/*
 * Exercises the mixer on small synthetic clips whose contents make the output predictable:
 * constant clips expose the gain, ramps expose the position read. Each test works on mixers of its
 * own, issues control calls, renders blocks through the local helper and compares samples, and
 * where it matters also positions, active voices and freed ids. Everything runs on one thread with
 * plain buffers.
 */
#include "engine/audio/mix_core.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace eng {
namespace {

ClipData Constant(int64_t frames, float value, int rate = 48000, int channels = 1) {
  ClipData d;
  d.channels = channels;
  d.frequency = rate;
  d.samples.assign(static_cast<size_t>(frames * channels), value);
  return d;
}

// Sample i holds i / frames, so an output value tells which position was read: with 100 frames,
// 0.9 means frame 90.
ClipData Ramp(int64_t frames, int rate = 48000) {
  ClipData d;
  d.frequency = rate;
  for (int64_t i = 0; i < frames; ++i) d.samples.push_back(static_cast<float>(i) / static_cast<float>(frames));
  return d;
}

VoiceParams Gain(float g, int group = 0) {
  VoiceParams p;
  p.gain = g;
  p.group = group;
  return p;
}

std::vector<float> Render(MixCore& core, int frames) {
  // The fill value lies outside the mixer's output range, so a frame that Render left unwritten
  // would fail the comparison.
  std::vector<float> out(static_cast<size_t>(frames) * 2, -9.0f);
  core.Render(out.data(), frames);
  return out;
}

// Judges a frame by its left sample alone and takes exactly 0 as silence, so a clip frame that is
// itself 0 is not counted.
int CountSounding(const std::vector<float>& stereo) {
  int n = 0;
  for (size_t i = 0; i < stereo.size(); i += 2) n += stereo[i] != 0.0f;
  return n;
}

TEST(MixCore, ConstantClipAtHalfVolumeGivesHalfAmplitudeOnBothChannels) {
  MixCore core(48000, 8);
  ClipData clip = Constant(4800, 0.8f);
  core.Start(1, &clip, Gain(0.5f));
  auto out = Render(core, 512);
  // 0.8 × 0.5 = 0.4 from the first frame on, because Start sets the gain without a ramp.
  for (float s : out) ASSERT_FLOAT_EQ(s, 0.4f);
}

TEST(MixCore, StereoClipKeepsItsChannels) {
  MixCore core(48000, 8);
  ClipData clip = Constant(100, 0.0f, 48000, 2);
  // Different values of opposite sign would reveal swapped or averaged channels.
  for (size_t i = 0; i < clip.samples.size(); i += 2) clip.samples[i] = 0.5f, clip.samples[i + 1] = -0.25f;
  core.Start(1, &clip, Gain(1));
  auto out = Render(core, 50);
  for (size_t i = 0; i < out.size(); i += 2) {
    ASSERT_FLOAT_EQ(out[i], 0.5f);
    ASSERT_FLOAT_EQ(out[i + 1], -0.25f);
  }
}

// Output frames a non-looping clip lasts: ceil(frames / (pitch × clipRate / outRate)).
struct DurationCase {
  float pitch;
  int clipRate;
  int outRate;
  int64_t clipFrames;
  int expectedFrames;
  // Allowed error in frames. A step such as 44100 / 48000 = 0.91875 has no exact binary form, so
  // the summed position may cross the clip's end one frame early or late.
  int tolerance;
};

class MixCoreDuration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(MixCoreDuration, PitchAndRateSetHowFastTheClipIsConsumed) {
  const DurationCase c = GetParam();
  MixCore core(c.outRate, 4);
  ClipData clip = Constant(c.clipFrames, 0.5f, c.clipRate);
  VoiceParams p = Gain(1);
  p.pitch = c.pitch;
  core.Start(7, &clip, p);
  // The longest case lasts 2000 frames, so each clip ends inside this single block.
  auto out = Render(core, 4096);
  EXPECT_NEAR(CountSounding(out), c.expectedFrames, c.tolerance);
  // Sound is one contiguous block from the start, and the voice is released at its end.
  for (int i = 0; i < CountSounding(out); ++i) ASSERT_FLOAT_EQ(out[2 * static_cast<size_t>(i)], 0.5f) << i;
  EXPECT_EQ(core.activeVoices(), 0);
  ASSERT_EQ(core.freed().size(), 1u);
  EXPECT_EQ(core.freed()[0], 7u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MixCoreDuration,
                         ::testing::Values(DurationCase{1.0f, 48000, 48000, 1000, 1000, 0},
                                           DurationCase{2.0f, 48000, 48000, 1000, 500, 0},   // half the time
                                           DurationCase{0.5f, 48000, 48000, 1000, 2000, 0},  // twice the time
                                           DurationCase{1.0f, 44100, 48000, 441, 480, 1},    // 10 ms either way
                                           DurationCase{1.0f, 48000, 44100, 480, 441, 1},
                                           DurationCase{3.0f, 48000, 48000, 900, 300, 0}));

TEST(MixCore, PitchIsClampedToThree) {
  MixCore core(48000, 4);
  ClipData clip = Constant(900, 0.5f);
  VoiceParams p = Gain(1);
  p.pitch = 10;
  core.Start(1, &clip, p);
  // 900 frames at step 3 last 300 output frames; an unclamped pitch of 10 would give 90.
  EXPECT_EQ(CountSounding(Render(core, 2000)), 300);
}

TEST(MixCore, ResamplingInterpolatesLinearlyBetweenFrames) {
  MixCore core(48000, 4);
  ClipData clip = Ramp(100);
  VoiceParams p = Gain(1);
  p.pitch = 0.25f;  // three interpolated frames between two clip frames
  core.Start(1, &clip, p);
  auto out = Render(core, 40);
  // Neighbouring clip frames differ by 0.01 and each output frame moves a quarter frame: output 6
  // reads position 1.5 and gives 0.015.
  for (int i = 0; i < 40; ++i)
    ASSERT_NEAR(out[2 * static_cast<size_t>(i)], 0.01f * 0.25f * static_cast<float>(i), 1e-6f) << i;
}

TEST(MixCore, LoopingWrapsToTheStartAndKeepsPlaying) {
  MixCore core(48000, 4);
  ClipData clip = Ramp(100);
  VoiceParams p = Gain(1);
  p.loop = true;
  core.Start(1, &clip, p);
  auto out = Render(core, 250);
  for (int i = 0; i < 250; ++i)
    ASSERT_FLOAT_EQ(out[2 * static_cast<size_t>(i)], clip.samples[static_cast<size_t>(i % 100)]) << i;
  EXPECT_EQ(core.activeVoices(), 1);
  // 250 frames at step 1 pass the end of the 100-frame clip twice, leaving 250 - 200 = 50.
  EXPECT_DOUBLE_EQ(core.VoicePosition(1), 50.0);
  // Interpolation across the loop point reads the first frame again, not past the end.
  MixCore half(48000, 4);
  p.pitch = 0.5f;
  // The three positions read are 99, 99.5 and 100, the last of which wraps to 0.
  half.Start(2, &clip, p, 99);
  auto wrap = Render(half, 3);
  EXPECT_NEAR(wrap[0], 0.99f, 1e-6f);
  EXPECT_NEAR(wrap[2], 0.495f, 1e-6f);  // halfway between frame 99 and frame 0
  EXPECT_NEAR(wrap[4], 0.0f, 1e-6f);
}

TEST(MixCore, TwoVoicesSumAndTheOutputIsClamped) {
  MixCore core(48000, 8);
  ClipData a = Constant(1000, 0.25f);
  ClipData b = Constant(1000, 0.5f);
  core.Start(1, &a, Gain(1));
  core.Start(2, &b, Gain(0.25f));
  // 0.25 × 1 + 0.5 × 0.25 = 0.375.
  for (float s : Render(core, 128)) ASSERT_FLOAT_EQ(s, 0.375f);

  MixCore loud(48000, 8);
  ClipData c = Constant(1000, 0.7f);
  loud.Start(1, &c, Gain(1));
  loud.Start(2, &c, Gain(1));
  // The sum of 1.4 is cut to 1.
  for (float s : Render(loud, 128)) ASSERT_FLOAT_EQ(s, 1.0f);
}

TEST(MixCore, GroupAndListenerGainsScaleAndSilence) {
  ClipData clip = Constant(48000, 0.8f);
  struct Case {
    const char* what;
    float group1;
    float listener;
    bool paused;
    float expected;
  } cases[] = {
      {"unit gain", 1, 1, false, 0.8f}, {"group at half", 0.5f, 1, false, 0.4f},
      {"group muted", 0, 1, false, 0},  {"listener at half", 1, 0.5f, false, 0.4f},
      {"no listener", 1, 0, false, 0},  {"listener paused", 1, 1, true, 0},
  };
  for (const Case& c : cases) {
    MixCore core(48000, 4);
    // Group and listener gains are set before Start so the voice begins at its final level; set
    // afterwards, they would make the block ramp and no single expected value would fit.
    core.SetGroupGain(1, c.group1);
    core.SetListener(c.listener, c.paused);
    core.Start(1, &clip, Gain(1, 1));
    core.Start(2, &clip, Gain(0, 2));  // another group, silent itself: must not leak in
    for (float s : Render(core, 64)) ASSERT_FLOAT_EQ(s, c.expected) << c.what;
    // Silence through gain still consumes the clip, 64 frames here, while a paused listener holds
    // it at 0.
    EXPECT_DOUBLE_EQ(core.VoicePosition(1), c.paused ? 0.0 : 64.0) << c.what;
  }
}

TEST(MixCore, GainChangesRampAcrossOneBlock) {
  MixCore core(48000, 4);
  ClipData clip = Constant(48000, 1.0f);
  core.Start(1, &clip, Gain(1));
  Render(core, 64);
  core.Update(1, Gain(0));
  auto out = Render(core, 100);
  // The ramp from 1 to 0 over 100 frames drops 0.01 a frame, from 0.99 at the first to 0 at the
  // last.
  for (int i = 0; i < 100; ++i)
    ASSERT_NEAR(out[2 * static_cast<size_t>(i)], 1.0f - 0.01f * static_cast<float>(i + 1), 1e-5f) << i;
  for (float s : Render(core, 16)) ASSERT_EQ(s, 0.0f);
  EXPECT_EQ(core.activeVoices(), 1);  // silent but still playing
}

TEST(MixCore, StopFadesOutOverOneBlockThenFreesTheVoice) {
  MixCore core(48000, 4);
  ClipData clip = Constant(48000, 1.0f);
  core.Start(1, &clip, Gain(1));
  // No block was rendered yet, but Start already stored gain 1, so the fade begins at full level:
  // 0.9 in the first of ten frames, 0 in the last, whose left sample is out[18].
  core.Stop(1);
  auto out = Render(core, 10);
  EXPECT_NEAR(out[0], 0.9f, 1e-6f);
  EXPECT_NEAR(out[18], 0.0f, 1e-6f);
  EXPECT_EQ(core.activeVoices(), 0);
  ASSERT_EQ(core.freed().size(), 1u);
}

TEST(MixCore, PausedVoiceHoldsItsPlaceAndStopsAtOnce) {
  MixCore core(48000, 4);
  ClipData clip = Constant(48000, 1.0f);
  VoiceParams p = Gain(1);
  core.Start(1, &clip, p);
  Render(core, 32);
  p.paused = true;
  // Update replaces the whole parameter set, so the original p is altered and sent again to keep
  // its gain.
  core.Update(1, p);
  for (float s : Render(core, 32)) ASSERT_EQ(s, 0.0f);
  EXPECT_DOUBLE_EQ(core.VoicePosition(1), 32.0);
  core.Stop(1);
  // No Render in between: stopping a paused voice frees it inside the call.
  EXPECT_EQ(core.activeVoices(), 0);
}

TEST(MixCore, SeekMovesThePlayPosition) {
  MixCore core(48000, 4);
  ClipData clip = Ramp(100);
  core.Start(1, &clip, Gain(1));
  core.Seek(1, 90);
  auto out = Render(core, 20);
  EXPECT_FLOAT_EQ(out[0], 0.9f);
  // Of the 20 frames asked for, only clip frames 90 to 99 are left to play.
  EXPECT_EQ(CountSounding(out), 10);
}

TEST(MixCore, StartsBeyondTheVoiceLimitAreReturnedUnplayed) {
  MixCore core(48000, 2);
  ClipData clip = Constant(1000, 0.25f);
  core.Start(1, &clip, Gain(1));
  core.Start(2, &clip, Gain(1));
  core.Start(3, &clip, Gain(1));
  // The refusal is reported by Start itself, before any block is rendered.
  ASSERT_EQ(core.freed().size(), 1u);
  EXPECT_EQ(core.freed()[0], 3u);
  // Two voices at 0.25 make 0.5; the refused third would have raised it to 0.75.
  for (float s : Render(core, 16)) ASSERT_FLOAT_EQ(s, 0.5f);
}

TEST(MixCore, CommandsApplyLikeTheCallsTheyCarry) {
  MixCore core(48000, 4);
  ClipData clip = Constant(1000, 0.5f);
  AudioCommand start;
  start.type = AudioCommand::Type::Start;
  start.voice = 4;
  start.clip = &clip;
  start.params = Gain(1, 1);
  AudioCommand group;
  group.type = AudioCommand::Type::GroupGain;
  group.group = 1;
  group.gain = 0.5f;
  AudioCommand listener;
  listener.type = AudioCommand::Type::Listener;
  listener.gain = 0.5f;
  // The gains go first, so the voice starts at 0.5 × 0.5 and the output is 0.125 throughout. With
  // start first, it would begin at gain 1 and ramp down across the block.
  for (const AudioCommand& c : {group, listener, start}) core.Apply(c);
  for (float s : Render(core, 16)) ASSERT_FLOAT_EQ(s, 0.125f);
}

}  // namespace
}  // namespace eng
