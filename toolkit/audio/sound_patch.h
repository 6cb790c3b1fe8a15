#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/serial/asset.h"

namespace Ovix::MoxaToolkit {

// Amplitude shape of one layer, seconds: linear attack, exponential decay per second, linear
// release at the end.
struct SoundEnvelope {
  float attack = 0.005f;
  float decay = 0;
  float release = 0.02f;

  template <class V>
  void Reflect(V& v) {
    v("attack", attack);
    v("decay", decay);
    v("release", release);
  }
};

// A pitched layer sliding from startHz to endHz.
struct SoundTone {
  std::string wave = "sine";  // sine, triangle, square, saw
  float startHz = 440;
  float endHz = 440;
  float start = 0;
  float duration = 0.1f;
  float gain = 1;
  float vibratoHz = 0;
  float vibratoDepth = 0;
  SoundEnvelope envelope;

  template <class V>
  void Reflect(V& v) {
    v("wave", wave);
    v("startHz", startHz);
    v("endHz", endHz);
    v("start", start);
    v("duration", duration);
    v("gain", gain);
    v("vibratoHz", vibratoHz);
    v("vibratoDepth", vibratoDepth);
    v("envelope", envelope);
  }
};

// Band-passed noise whose centre slides from startHz to endHz.
struct SoundNoise {
  float startHz = 1000;
  float endHz = 1000;
  float q = 1;
  float start = 0;
  float duration = 0.1f;
  float gain = 1;
  int seed = 1;
  SoundEnvelope envelope;

  template <class V>
  void Reflect(V& v) {
    v("startHz", startHz);
    v("endHz", endHz);
    v("q", q);
    v("start", start);
    v("duration", duration);
    v("gain", gain);
    v("seed", seed);
    v("envelope", envelope);
  }
};

// A line of notes on a grid, the way music is written down: "C4 . E4 G4 - -" where "." is a
// rest and "-" holds the previous note one more step. Repeats `repeat` times. With a drum as
// its wave (kick, snare, hat) an "x" is a hit and anything else a rest.
struct SoundSequence {
  std::string wave = "square";  // sine, triangle, square, saw, or kick, snare, hat
  float bpm = 120;
  float stepBeats = 0.5f;  // length of one step in beats
  float start = 0;
  int repeat = 1;
  float gain = 0.5f;
  float glide = 0;  // semitones the note slides by over its length (drops, rises)
  std::string notes;
  SoundEnvelope envelope;

  template <class V>
  void Reflect(V& v) {
    v("wave", wave);
    v("bpm", bpm);
    v("stepBeats", stepBeats);
    v("start", start);
    v("repeat", repeat);
    v("gain", gain);
    v("glide", glide);
    v("notes", notes);
    v("envelope", envelope);
  }
};

// A sound described as data and synthesised at start-up: tones, noises and note sequences
// summed and normalised to `peak`.
class SoundPatch : public eng::Asset {
 public:
  float seconds = 0.3f;
  float peak = 0.8f;
  std::vector<SoundTone> tones;
  std::vector<SoundNoise> noises;
  std::vector<SoundSequence> sequences;

  template <class V>
  void Reflect(V& v) {
    v("seconds", seconds);
    v("peak", peak);
    v("tones", tones);
    v("noises", noises);
    v("sequences", sequences);
  }

  // The clip, or null with an error naming the patch and the bad layer or note.
  std::unique_ptr<eng::AudioClip> Render(const std::string& clipName,
                                         int frequency = eng::AudioClip::kDefaultFrequency) const;
  // The samples alone (mono), or false with the reason: touches no object and logs nothing, so
  // it may run on any thread.
  bool RenderSamples(std::vector<float>& out, std::string& error,
                     int frequency = eng::AudioClip::kDefaultFrequency) const;
};

// Frequency of a note name ("A4" = 440 Hz, "C#3", "Eb5"); false for anything else.
bool NoteFrequency(const std::string& note, float& hz);

}  // namespace Ovix::MoxaToolkit
