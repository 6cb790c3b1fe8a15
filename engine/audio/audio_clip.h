#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {

enum class SynthPreset : int;

// Immutable PCM block shared between a clip and the voices playing it. Voices keep it alive, so a
// clip may be replaced or destroyed while it still sounds.
struct ClipData {
  std::vector<float> samples;  // interleaved, channels per frame
  int channels = 1;
  int frequency = 44100;
  int64_t frames() const { return static_cast<int64_t>(samples.size()) / channels; }
};

// A sound: float PCM, mono or stereo, at any rate from 8 to 192 kHz (the synthesiser writes
// 44.1 or 48 kHz). Playback resamples to the output rate.
class AudioClip : public Object {
 public:
  static constexpr int kDefaultFrequency = 44100;

  // Throws std::invalid_argument for 0 or more than 2 channels, a rate outside 8..192 kHz, no
  // samples, or a sample count that is not a whole number of frames.
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

  // One of the game's generated sounds, `seconds` long (see synth.h); named after the preset.
  static std::unique_ptr<AudioClip> Synth(SynthPreset preset, float seconds, int frequency = kDefaultFrequency);

  int channels() const { return data_->channels; }
  int frequency() const { return data_->frequency; }
  // Length in frames (samples per channel).
  int64_t samples() const { return data_->frames(); }
  float length() const { return static_cast<float>(static_cast<double>(samples()) / frequency()); }
  std::span<const float> data() const { return data_->samples; }

  // Replaces the sound; voices already playing finish with the old data.
  void SetData(std::vector<float> samples);

  const std::shared_ptr<const ClipData>& shared() const { return data_; }

 private:
  std::shared_ptr<const ClipData> data_;
};

}  // namespace eng
