/*
 * Builds sound effects and a music loop from oscillators and filtered noise. SynthSamples picks a
 * preset, adds its layers into a SynthBuffer, scales the result to the preset's peak and returns
 * the samples. Tones and noise share their steps: Span gives the sample range, SlideRatio the
 * per-sample frequency factor and Envelope the loudness over time. Layers are summed without a
 * limit, so Normalize has to follow the last of them.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace eng {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Note 69 is 440 Hz and twelve notes double the frequency, so note 57 gives 220 Hz.
double MidiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Band-limited step correction (polyBLEP): removes most of the aliasing of naive square and saw
// edges at the cost of two multiplies per edge sample.
double PolyBlep(double t, double dt) {
  // Just after the edge the correction rises from -1 to 0: with dt 0.1, t = 0.05 gives -0.25. At
  // dt 0 neither branch is taken, so nothing is divided by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  // Just before the next edge it rises from 0 towards 1: with dt 0.1, t = 0.95 gives 0.25.
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// phase is the place in the cycle, in [0, 1), and dt the share of a cycle one sample covers, which
// sets how wide the edge correction is.
double Oscillator(Waveform w, double phase, double dt) {
  switch (w) {
    case Waveform::Sine:
      return std::sin(kTwoPi * phase);
    case Waveform::Triangle:
      return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Waveform::Saw:
      // The saw falls from 1 to -1 at the wrap. At phase 0 the plain value -1 minus the correction
      // -1 gives 0, the middle of the drop.
      return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Waveform::Square: {
      double v = phase < 0.5 ? 1.0 : -1.0;
      // The square rises at phase 0 and falls at 0.5; shifting the phase by half a cycle reuses
      // the correction for the second edge with the opposite sign.
      return v + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
    }
  }
  return 0.0;
}

// Multiplies three parts, each switched off by a value of 0 or less. Attack and release are times
// in seconds, and release counts back from the end: with duration 1 and release 0.2, t = 0.9 gives
// 0.5. Decay is a rate per second, so 40 falls to 1/e after 25 ms.
double Envelope(const SynthEnvelope& e, double t, double duration) {
  double a = e.attack > 0 ? std::min(1.0, t / e.attack) : 1.0;
  double r = e.release > 0 ? std::clamp((duration - t) / e.release, 0.0, 1.0) : 1.0;
  double d = e.decay > 0 ? std::exp(-e.decay * t) : 1.0;
  return a * r * d;
}

// Index range [first, last) of a layer inside the buffer.
std::pair<size_t, size_t> Span(double start, double duration, int rate, size_t size) {
  // A start before 0 is cut off: start -0.5 and duration 1 at 8000 Hz give [0, 4000). A negative
  // duration gives an empty range, since last is raised to first.
  double a = std::max(0.0, start) * rate;
  double b = std::max(0.0, start + duration) * rate;
  size_t first = std::min(size, static_cast<size_t>(std::llround(a)));
  size_t last = std::min(size, static_cast<size_t>(std::llround(b)));
  return {first, std::max(first, last)};
}

// Per-sample multiplier of an exponential slide from a to b over n samples.
double SlideRatio(double a, double b, size_t n) {
  // No constant factor can reach or cross zero, so such slides get 1. Otherwise 100 to 400 Hz over
  // 2 samples gives 2 per sample.
  if (a <= 0 || b <= 0 || n == 0) return 1.0;
  return std::pow(b / a, 1.0 / static_cast<double>(n));
}

void Check(float seconds, int frequency) {
  // The negated form also rejects NaN, for which both comparisons are false.
  if (!(seconds > 0 && seconds <= 600))
    throw std::invalid_argument("synth: length " + std::to_string(seconds) + " s outside (0, 600]");
  if (frequency < 8000 || frequency > 192000)
    throw std::invalid_argument("synth: sample rate " + std::to_string(frequency) + " Hz outside 8000..192000");
}

ToneSpec Tone(Waveform w, double hz0, double hz1, double start, double dur, SynthEnvelope env, double gain) {
  ToneSpec t;
  t.wave = w;
  t.startHz = static_cast<float>(hz0);
  t.endHz = static_cast<float>(hz1);
  t.start = static_cast<float>(start);
  t.duration = static_cast<float>(dur);
  t.env = env;
  t.gain = static_cast<float>(gain);
  return t;
}

NoiseSpec Noise(double hz0, double hz1, double q, double start, double dur, SynthEnvelope env, double gain,
                uint32_t seed) {
  NoiseSpec n;
  n.startHz = static_cast<float>(hz0);
  n.endHz = static_cast<float>(hz1);
  n.q = static_cast<float>(q);
  n.start = static_cast<float>(start);
  n.duration = static_cast<float>(dur);
  n.env = env;
  n.gain = static_cast<float>(gain);
  n.seed = seed;
  return n;
}

SynthEnvelope Env(double attack, double decay, double release) {
  return {static_cast<float>(attack), static_cast<float>(decay), static_cast<float>(release)};
}

void BuildMusic(SynthBuffer& b, double d) {
  // Four bars of 4/4 filling the clip exactly (8 s = 120 bpm), so the loop point falls on a
  // downbeat. Every note ends inside the loop, so the wrap is seamless.
  const double beat = d / 16.0;
  const double bar = beat * 4.0;
  const int roots[4] = {45, 41, 48, 43};  // A2, F2, C3, G2: Am F C G
  const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
  for (int i = 0; i < 4; ++i) {
    double t0 = bar * i;
    for (int k = 0; k < 3; ++k) {
      // Attack and release are shares of the bar, so each chord swells and is back at zero when
      // the next begins.
      ToneSpec pad = Tone(Waveform::Sine, MidiHz(chords[i][k]), MidiHz(chords[i][k]), t0, bar,
                          Env(bar * 0.25, 0, bar * 0.35), 0.12);
      pad.vibratoHz = 5.0f;
      pad.vibratoDepth = 0.003f;
      b.AddTone(pad);
    }
    for (int q = 0; q < 4; ++q) {
      double t = t0 + beat * q;
      // Odd beats play the root an octave higher: 45, 57, 45, 57 in the first bar.
      int note = roots[i] + (q % 2 == 1 ? 12 : 0);
      // Dividing the decay by the beat ties it to the tempo: the level falls by a factor of e² per
      // beat whatever the clip's length.
      b.AddTone(
          Tone(Waveform::Triangle, MidiHz(note), MidiHz(note), t, beat * 0.9, Env(0.005, 2.0 / beat, beat * 0.3), 0.5));
      if (q % 2 == 0)
        b.AddTone(Tone(Waveform::Sine, 110, 45, t, beat * 0.35, Env(0.002, 8.0 / beat, beat * 0.1), 0.55));
    }
    static const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int e = 0; e < 8; ++e) {
      double t = t0 + beat * 0.5 * e;
      // Chord notes moved up an octave: the first, 57, becomes 69, or 440 Hz.
      double hz = MidiHz(chords[i][pattern[e]] + 12);
      b.AddTone(Tone(Waveform::Triangle, hz, hz, t, beat * 0.45, Env(0.003, 6.0 / beat, beat * 0.1), 0.12));
      // Off-beat eighths get a short noise burst. The seed differs for each, so the bursts are not
      // copies of one another, yet the clip comes out the same on each run.
      if (e % 2 == 1)
        b.AddNoise(Noise(7000, 7000, 1.5, t, std::min(0.06, beat * 0.25), Env(0.001, 40, 0.01), 0.25,
                         static_cast<uint32_t>(1000 + i * 8 + e)));
    }
  }
}
}  // namespace

const char* SynthPresetName(SynthPreset p) {
  switch (p) {
    case SynthPreset::Blip:
      return "blip";
    case SynthPreset::Whoosh:
      return "whoosh";
    case SynthPreset::Thud:
      return "thud";
    case SynthPreset::Click:
      return "click";
    case SynthPreset::Coin:
      return "coin";
    case SynthPreset::Boost:
      return "boost";
    case SynthPreset::Perfect:
      return "perfect";
    case SynthPreset::Fail:
      return "fail";
    case SynthPreset::Music:
      return "music";
  }
  return "unknown";
}

SynthBuffer::SynthBuffer(float seconds, int frequency) : frequency_(frequency) {
  // Has to precede the size computation, which it bounds to 600 × 192000 samples.
  Check(seconds, frequency);
  samples_.assign(static_cast<size_t>(std::llround(static_cast<double>(seconds) * frequency)), 0.0f);
}

void SynthBuffer::AddTone(const ToneSpec& t) {
  auto [first, last] = Span(t.start, t.duration, frequency_, samples_.size());
  const double rate = frequency_;
  const double ratio = SlideRatio(t.startHz, t.endHz, last - first);
  // With an end at or below 0 the slide runs linearly in Hz instead.
  const bool exponential = t.startHz > 0 && t.endHz > 0;
  double hz = t.startHz;
  double phase = 0;
  for (size_t i = first; i < last; ++i) {
    double local = static_cast<double>(i - first) / rate;
    double f = exponential ? hz : t.startHz + (t.endHz - t.startHz) * local / std::max(1e-9, double(t.duration));
    // Scales f and not hz, so the wobble does not build up in the slide.
    if (t.vibratoHz > 0) f *= 1.0 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * local);
    double dt = std::clamp(f / rate, 0.0, 0.5);
    samples_[i] += static_cast<float>(t.gain * Envelope(t.env, local, t.duration) * Oscillator(t.wave, phase, dt));
    // Summing the steps keeps the waveform continuous while the frequency changes; dropping the
    // whole part below keeps phase in [0, 1), as Oscillator needs.
    phase += dt;
    phase -= std::floor(phase);
    hz *= ratio;
  }
}

void SynthBuffer::AddNoise(const NoiseSpec& n) {
  auto [first, last] = Span(n.start, n.duration, frequency_, samples_.size());
  const double rate = frequency_;
  const double ratio = SlideRatio(n.startHz, n.endHz, last - first);
  // Chamberlin state-variable filter; its tuning term is only stable well below rate / 4.
  const double maxHz = rate / 6.0;
  const double damping = 1.0 / std::max(0.5, double(n.q));
  double hz = n.startHz;
  double low = 0, band = 0;
  // The shifts and xors below turn 0 into 0 for good, so a zero seed is replaced.
  uint32_t state = n.seed ? n.seed : 0x9e3779b9u;
  for (size_t i = first; i < last; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    double white = static_cast<double>(state) / 2147483648.0 - 1.0;
    // At the upper limit of rate / 6 the sine is 0.5 and f is 1. At 8000 Hz that limit is about
    // 1333 Hz, so higher requested frequencies are lowered to it.
    double f = 2.0 * std::sin(3.141592653589793 * std::clamp(hz, 20.0, maxHz) / rate);
    // The order matters: low uses the previous band, high uses the new low, and band is updated
    // last. The band output is what gets mixed, so the noise is centred on hz.
    low += f * band;
    double high = white - low - damping * band;
    band += f * high;
    double local = static_cast<double>(i - first) / rate;
    samples_[i] += static_cast<float>(n.gain * Envelope(n.env, local, n.duration) * band);
    hz *= ratio;
  }
}

void SynthBuffer::Normalize(float peak) {
  float m = 0;
  for (float s : samples_) m = std::max(m, std::abs(s));
  // A silent buffer stays as it is, since the scale would divide by zero.
  if (m <= 0) return;
  const float k = peak / m;
  for (float& s : samples_) s *= k;
}

std::vector<float> SynthSamples(SynthPreset preset, float seconds, int frequency) {
  Check(seconds, frequency);
  SynthBuffer b(seconds, frequency);
  const double d = seconds;
  // Used by the presets that set no peak of their own.
  float peak = 0.7f;
  switch (preset) {
    case SynthPreset::Blip:
      b.AddTone(Tone(Waveform::Square, 880, 1175, 0, d, Env(0.002, 0, d * 0.4), 0.5));
      b.AddTone(Tone(Waveform::Sine, 1760, 2350, 0, d, Env(0.002, 0, d * 0.4), 0.2));
      peak = 0.6f;
      break;
    case SynthPreset::Whoosh:
      b.AddNoise(Noise(300, 2500, 0.8, 0, d, Env(d * 0.35, 0, d * 0.55), 1.0, 11));
      b.AddNoise(Noise(600, 4000, 1.2, 0, d, Env(d * 0.45, 0, d * 0.45), 0.4, 12));
      break;
    case SynthPreset::Thud:
      // Decay rates divided by d fit the sound to its length: here the decay factor reaches e^-6
      // at the end of any clip.
      b.AddTone(Tone(Waveform::Sine, 140, 45, 0, d, Env(0.002, 6.0 / d, d * 0.2), 1.0));
      b.AddNoise(Noise(220, 80, 0.7, 0, d * 0.2, Env(0.001, 20.0 / d, d * 0.05), 0.8, 21));
      peak = 0.9f;
      break;
    case SynthPreset::Click:
      b.AddNoise(Noise(3000, 2500, 1.0, 0, d, Env(0.0005, 8.0 / d, d * 0.2), 1.0, 31));
      b.AddTone(Tone(Waveform::Sine, 1800, 1800, 0, d, Env(0.0005, 10.0 / d, d * 0.2), 0.5));
      peak = 0.5f;
      break;
    case SynthPreset::Coin:
      b.AddTone(Tone(Waveform::Square, 988, 988, 0, d * 0.3, Env(0.002, 0, 0.01), 0.5));               // B5
      // Starts at 0.25 d while the first note lasts until 0.3 d, so the two overlap briefly, and
      // ends with the clip.
      b.AddTone(Tone(Waveform::Square, 1319, 1319, d * 0.25, d * 0.75, Env(0.002, 0, d * 0.6), 0.5));  // E6
      peak = 0.55f;
      break;
    case SynthPreset::Boost: {
      ToneSpec saw = Tone(Waveform::Saw, 180, 720, 0, d, Env(d * 0.05, 0, d * 0.3), 0.6);
      saw.vibratoHz = 7;
      saw.vibratoDepth = 0.02f;
      b.AddTone(saw);
      b.AddNoise(Noise(800, 3000, 1.0, 0, d, Env(d * 0.3, 0, d * 0.3), 0.35, 41));
      break;
    }
    case SynthPreset::Perfect: {
      // C6 E6 G6 C7 with an inharmonic partial each, as struck bells have.
      const int notes[4] = {84, 88, 91, 96};
      for (int i = 0; i < 4; ++i) {
        double t = d * 0.12 * i;
        double hz = MidiHz(notes[i]);
        // Notes enter 0.12 d apart, but a length of d - t makes them all end together.
        b.AddTone(Tone(Waveform::Sine, hz, hz, t, d - t, Env(0.002, 5.0 / d, d * 0.2), 0.5));
        b.AddTone(Tone(Waveform::Sine, hz * 2.76, hz * 2.76, t, d - t, Env(0.002, 12.0 / d, d * 0.2), 0.15));
      }
      break;
    }
    case SynthPreset::Fail: {
      const double from[3] = {392, 330, 262};  // G4, E4, C4, each sagging a semitone or more
      const double to[3] = {370, 311, 220};
      for (int i = 0; i < 3; ++i) {
        double t = d * 0.3 * i;
        // The first two notes last 0.28 d at a spacing of 0.3 d, leaving a small gap; the last
        // fills the remaining 0.4 d.
        double len = i == 2 ? d - t : d * 0.28;
        ToneSpec n = Tone(Waveform::Triangle, from[i], to[i], t, len, Env(0.005, 0, len * 0.3), 0.7);
        n.vibratoHz = i == 2 ? 6.0f : 0.0f;
        n.vibratoDepth = 0.015f;
        b.AddTone(n);
        // Halving both frequencies doubles the note quietly one octave below.
        b.AddTone(Tone(Waveform::Square, from[i] / 2, to[i] / 2, t, len, Env(0.005, 0, len * 0.3), 0.15));
      }
      peak = 0.6f;
      break;
    }
    case SynthPreset::Music:
      BuildMusic(b, d);
      peak = 0.5f;
      break;
  }
  b.Normalize(peak);
  return b.Take();
}

}  // namespace eng
