/*
 * Builds clips around an immutable sample block. Construction and SetData both go through
 * MakeData, which checks its input before allocating, so a clip holds only whole frames. Synth
 * sends generated mono samples through the same constructor.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>

#include "engine/audio/synth.h"

namespace eng {

namespace {
std::shared_ptr<const ClipData> MakeData(const std::string& name, std::vector<float> samples, int channels,
                                         int frequency) {
  if (channels < 1 || channels > 2)
    throw std::invalid_argument("AudioClip \"" + name + "\": " + std::to_string(channels) +
                                " channels (mono or stereo only)");
  if (frequency < 8000 || frequency > 192000)
    throw std::invalid_argument("AudioClip \"" + name + "\": sample rate " + std::to_string(frequency) +
                                " Hz outside 8000..192000");
  if (samples.empty()) throw std::invalid_argument("AudioClip \"" + name + "\": no samples");
  // Seven samples in stereo leave a remainder of 1 and throw; eight make 4 frames. The channel
  // check above already excludes a modulo by zero.
  if (samples.size() % static_cast<size_t>(channels) != 0)
    throw std::invalid_argument("AudioClip \"" + name + "\": " + std::to_string(samples.size()) +
                                " samples is not a whole number of " + std::to_string(channels) + "-channel frames");
  auto d = std::make_shared<ClipData>();
  d->samples = std::move(samples);
  d->channels = channels;
  d->frequency = frequency;
  return d;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : data_(MakeData(name, std::move(samples), channels, frequency)) {
  // Moved only now, because MakeData still reads the name for its error messages.
  set_name(std::move(name));
}

void AudioClip::SetData(std::vector<float> samples) {
  // Voices may share the old block, so a new one replaces it; if MakeData throws, the clip keeps
  // its old sound.
  data_ = MakeData(name(), std::move(samples), channels(), frequency());
}

std::unique_ptr<AudioClip> AudioClip::Synth(SynthPreset preset, float seconds, int frequency) {
  return std::make_unique<AudioClip>(SynthPresetName(preset), SynthSamples(preset, seconds, frequency), 1, frequency);
}

}  // namespace eng
