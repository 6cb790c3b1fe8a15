/*
 * Synthesises a patch into mono samples: RenderSamples mixes tones, then noises, then note
 * sequences into one buffer, normalises it and takes the samples out. Render wraps them in a clip
 * and does the logging. The lookups for waves, drums and notes return false on unknown text; for
 * waves and notes RenderSamples turns that into a message naming the layer. The output vector is
 * assigned only at the end, so a failed render leaves it untouched.
 */
#include "toolkit/audio/sound_patch.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "engine/audio/synth.h"
#include "engine/core/debug.h"

namespace Ovix::MoxaToolkit {

namespace {

bool WaveOf(const std::string& name, eng::Waveform& out) {
  if (name == "sine")
    out = eng::Waveform::Sine;
  else if (name == "triangle")
    out = eng::Waveform::Triangle;
  else if (name == "square")
    out = eng::Waveform::Square;
  else if (name == "saw")
    out = eng::Waveform::Saw;
  else
    return false;
  return true;
}

eng::SynthEnvelope Env(const SoundEnvelope& e) { return {e.attack, e.decay, e.release}; }

enum class Drum { Kick, Snare, Hat };

bool DrumOf(const std::string& name, Drum& out) {
  if (name == "kick")
    out = Drum::Kick;
  else if (name == "snare")
    out = Drum::Snare;
  else if (name == "hat")
    out = Drum::Hat;
  else
    return false;
  return true;
}

// One drum hit: a falling sine for the kick, noise with a body for the snare, bright noise for
// the hat.
void AddDrum(eng::SynthBuffer& buf, Drum drum, float at, float gain, uint32_t seed) {
  switch (drum) {
    case Drum::Kick: {
      eng::ToneSpec t{.wave = eng::Waveform::Sine, .startHz = 140, .endHz = 42, .start = at, .duration = 0.22f};
      t.env = {0.002f, 12, 0.03f};
      t.gain = gain;
      buf.AddTone(t);
      break;
    }
    case Drum::Snare: {
      eng::NoiseSpec n{.startHz = 2500, .endHz = 1800, .q = 0.8f, .start = at, .duration = 0.16f};
      n.env = {0.001f, 18, 0.03f};
      n.gain = gain;
      n.seed = seed;
      buf.AddNoise(n);
      // The body stops at 0.08 s, halfway through the noise, and has half its gain.
      eng::ToneSpec t{.wave = eng::Waveform::Triangle, .startHz = 220, .endHz = 160, .start = at, .duration = 0.08f};
      t.env = {0.001f, 25, 0.02f};
      t.gain = gain * 0.5f;
      buf.AddTone(t);
      break;
    }
    case Drum::Hat: {
      eng::NoiseSpec n{.startHz = 9000, .endHz = 9000, .q = 2, .start = at, .duration = 0.05f};
      n.env = {0.001f, 40, 0.01f};
      n.gain = gain;
      n.seed = seed;
      buf.AddNoise(n);
      break;
    }
  }
}

}  // namespace

// Reads a letter in either case, at most one accidental, then an octave from 0 to 9. hz is written
// only on success.
bool NoteFrequency(const std::string& note, float& hz) {
  static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2) return false;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return false;
  int semi = kSemis[letter - 'A'];
  size_t i = 1;
  // Only the second character can be a flat sign, so "bb3" is B flat in octave 3.
  if (note[i] == '#')
    ++semi, ++i;
  else if (note[i] == 'b')
    --semi, ++i;
  if (i >= note.size()) return false;
  int octave = 0;
  for (; i < note.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(note[i]))) return false;
    octave = octave * 10 + (note[i] - '0');
    // Checked after each digit, so a long run of digits cannot overflow octave.
    if (octave > 9) return false;
  }
  // A4 gives 5 * 12 + 9 = 69, exactly 440 Hz; C4 gives 60, about 261.6 Hz. A semi of -1 or 12
  // needs no wrapping: "Cb4" gives 59, the same as B3.
  int midi = (octave + 1) * 12 + semi;
  hz = 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
  return true;
}

std::unique_ptr<eng::AudioClip> SoundPatch::Render(const std::string& clipName, int frequency) const {
  std::vector<float> samples;
  std::string error;
  if (RenderSamples(samples, error, frequency)) {
    // An exception from building the clip ends in the same log line as a failed render.
    try {
      return std::make_unique<eng::AudioClip>(clipName, std::move(samples), 1, frequency);
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  eng::Debug::LogError("Sound \"" + clipName + "\": " + error);
  return nullptr;
}

bool SoundPatch::RenderSamples(std::vector<float>& out, std::string& error, int frequency) const {
  auto fail = [&](const std::string& what) {
    error = what;
    return false;
  };
  // Written as a negated range so that NaN fails too; the upper bound limits the buffer allocated
  // next.
  if (!(seconds > 0 && seconds <= 600)) return fail("seconds must be in (0, 600]");
  eng::SynthBuffer buf(seconds, frequency);
  for (size_t i = 0; i < tones.size(); ++i) {
    const SoundTone& t = tones[i];
    eng::ToneSpec s;
    if (!WaveOf(t.wave, s.wave)) return fail("tones/" + std::to_string(i) + ": unknown wave \"" + t.wave + "\"");
    s.startHz = t.startHz;
    s.endHz = t.endHz;
    s.start = t.start;
    s.duration = t.duration;
    s.gain = t.gain;
    s.vibratoHz = t.vibratoHz;
    s.vibratoDepth = t.vibratoDepth;
    s.env = Env(t.envelope);
    buf.AddTone(s);
  }
  for (const SoundNoise& n : noises) {
    eng::NoiseSpec s;
    s.startHz = n.startHz;
    s.endHz = n.endHz;
    s.q = n.q;
    s.start = n.start;
    s.duration = n.duration;
    s.gain = n.gain;
    // A negative seed wraps modulo 2^32, so it is still a fixed value.
    s.seed = static_cast<uint32_t>(n.seed);
    s.env = Env(n.envelope);
    buf.AddNoise(s);
  }
  for (size_t i = 0; i < sequences.size(); ++i) {
    const SoundSequence& q = sequences[i];
    std::string where = "sequences/" + std::to_string(i);
    if (!(q.bpm > 0) || !(q.stepBeats > 0)) return fail(where + ": bpm and stepBeats must be positive");
    // Seconds per step: 120 bpm with half-beat steps gives 60 / 120 * 0.5 = 0.25.
    float step = 60.0f / q.bpm * q.stepBeats;
    std::vector<std::string> tokens;
    std::istringstream in(q.notes);
    for (std::string tok; in >> tok;) tokens.push_back(tok);
    // Drum names are tried first because WaveOf would reject them. The seed k + 7 * r + 1 starts
    // at 1 and changes for the same step from one repeat to the next, yet is the same on each
    // render. Envelope and glide are not used for drums.
    if (Drum drum; DrumOf(q.wave, drum)) {
      // Drum lines: "x" hits, anything else rests.
      for (int r = 0; r < std::max(1, q.repeat); ++r)
        for (size_t k = 0; k < tokens.size(); ++k)
          if (tokens[k] == "x")
            AddDrum(buf, drum, q.start + static_cast<float>(r * tokens.size() + k) * step, q.gain,
                    static_cast<uint32_t>(k + 7 * r + 1));
      continue;
    }
    // One spec serves the whole sequence; only pitch, start and duration change per note.
    eng::ToneSpec s;
    if (!WaveOf(q.wave, s.wave)) return fail(where + ": unknown wave \"" + q.wave + "\"");
    s.gain = q.gain;
    s.env = Env(q.envelope);
    // Semitones to a frequency factor: 12 doubles the pitch by the note's end, -12 halves it, 0
    // holds it.
    float glideRatio = std::pow(2.0f, q.glide / 12.0f);
    int total = static_cast<int>(tokens.size());
    for (int r = 0; r < std::max(1, q.repeat); ++r) {
      for (int k = 0; k < total; ++k) {
        const std::string& tok = tokens[static_cast<size_t>(k)];
        // A "-" after a note was already counted in that note's length; one that opens the line or
        // follows a rest is silent.
        if (tok == "." || tok == "-") continue;
        float hz;
        if (!NoteFrequency(tok, hz)) return fail(where + ": bad note \"" + tok + "\"");
        // Looks ahead for holds: in "C4 . E4 G4 - -" G4 is at k = 3 with held = 3, so at 0.25 s
        // per step it starts 0.75 s in and lasts 0.75 s. Holds stop at the end of the line and do
        // not run into the next repeat.
        int held = 1;
        while (k + held < total && tokens[static_cast<size_t>(k + held)] == "-") ++held;
        s.startHz = hz;
        s.endHz = hz * glideRatio;
        s.start = q.start + (static_cast<float>(r * total + k)) * step;
        s.duration = held * step;
        buf.AddTone(s);
      }
    }
  }
  // Has to follow the last layer, since the peak depends on the sum of them all.
  buf.Normalize(peak);
  out = buf.Take();
  return true;
}

}  // namespace Ovix::MoxaToolkit
