#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// The game's sound effects and music bed, generated at start-up instead of shipped as files.
// Every preset scales its timing to the requested length, so a 0.2 s and a 0.4 s "coin" are the
// same gesture; output is deterministic (no global random state) and peaks below 1.
enum class SynthPreset : int {
  Blip,     // short rising square beep (interface)
  Whoosh,   // swept band of noise (jumps, speed)
  Thud,     // falling low sine with a noise knock (landings, hits)
  Click,    // tiny noise tick (buttons, toggles)
  Coin,     // two-note square chirp (pickups)
  Boost,    // rising saw with noise (speed boost)
  Perfect,  // bell arpeggio (a perfect landing)
  Fail,     // three falling notes (a lost race)
  Music,    // four bars of bass, pad, arpeggio and drums that loop seamlessly
};

// "blip", "whoosh", "thud", "click", "coin", "boost", "perfect", "fail", "music".
const char* SynthPresetName(SynthPreset preset);

// Mono samples, round(seconds × frequency) of them. Throws std::invalid_argument when seconds is
// not in (0, 600] or frequency not in 8000..192000.
std::vector<float> SynthSamples(SynthPreset preset, float seconds, int frequency);

enum class Waveform { Sine, Triangle, Square, Saw };

// Amplitude over a layer's life: linear rise over attack, exponential fall at decay per second,
// linear fade to zero over the last release seconds.
struct SynthEnvelope {
  float attack = 0.005f;
  float decay = 0;
  float release = 0.02f;
};

// A pitched layer whose frequency slides exponentially from startHz to endHz.
struct ToneSpec {
  Waveform wave = Waveform::Sine;
  float startHz = 440;
  float endHz = 440;
  float start = 0;  // seconds into the buffer
  float duration = 0.1f;
  SynthEnvelope env;
  float gain = 1;
  float vibratoHz = 0;
  float vibratoDepth = 0;  // fraction of the frequency
};

// White noise through a band-pass whose centre slides from startHz to endHz.
struct NoiseSpec {
  float startHz = 1000;
  float endHz = 1000;
  float q = 1;
  float start = 0;
  float duration = 0.1f;
  SynthEnvelope env;
  float gain = 1;
  uint32_t seed = 1;
};

// Layers summed into a mono buffer; layers reaching past the end are cut.
class SynthBuffer {
 public:
  SynthBuffer(float seconds, int frequency);
  void AddTone(const ToneSpec& t);
  void AddNoise(const NoiseSpec& n);
  // Scales so the largest magnitude equals peak; a silent buffer stays silent.
  void Normalize(float peak);
  int frequency() const { return frequency_; }
  const std::vector<float>& samples() const { return samples_; }
  std::vector<float> Take() { return std::move(samples_); }

 private:
  int frequency_;
  std::vector<float> samples_;
};

}  // namespace eng
