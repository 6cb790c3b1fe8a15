/*
 * Turns control calls into voice state, and voice state into interleaved stereo. Start claims a
 * slot in a fixed array, later calls change the slot that holds the id, and Render adds the
 * samples of the playing slots into a zeroed buffer before clamping the sum. Gain setters touch no
 * samples: the next mixed block ramps from the gain stored in the voice to whatever TargetGain
 * then returns. Ids of ended, stopped or refused voices collect in freed_ until the caller empties
 * it.
 */
#include "engine/audio/mix_core.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

MixCore::MixCore(int outputRate, int maxVoices) : outputRate_(outputRate), voices_(static_cast<size_t>(maxVoices)) {
  std::fill(std::begin(groupGain_), std::end(groupGain_), 1.0f);
  // Four ids per voice fit between two drains before push_back has to allocate.
  freed_.reserve(static_cast<size_t>(maxVoices) * 4);
}

MixCore::Voice* MixCore::Find(uint32_t id) {
  // Free slots carry id 0, so searching for it would hand back an unused voice.
  if (id == 0) return nullptr;
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const MixCore::Voice* MixCore::Find(uint32_t id) const { return const_cast<MixCore*>(this)->Find(id); }

float MixCore::TargetGain(const Voice& v) const {
  if (v.stopping || v.params.mute) return 0.0f;
  // Group 20 uses the gain of group 15 instead of reading past the array.
  int g = std::clamp(v.params.group, 0, kMaxGroups - 1);
  return v.params.gain * groupGain_[g] * listenerGain_;
}

void MixCore::Free(Voice& v) {
  // The id is saved before the reset wipes it; the reset also drops the clip pointer, so the slot
  // holds no reference to a clip whose id has been reported.
  freed_.push_back(v.id);
  v = Voice{};
}

void MixCore::Start(uint32_t id, const ClipData* clip, const VoiceParams& p, double startFrame) {
  if (id == 0) return;
  // Releasing the old voice first keeps an id from occupying two slots.
  if (Voice* old = Find(id)) Free(*old);
  if (!clip || clip->frames() == 0) {
    freed_.push_back(id);
    return;
  }
  auto slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
  if (slot == voices_.end()) {
    freed_.push_back(id);  // every voice busy: this one stays silent
    return;
  }
  slot->id = id;
  slot->clip = clip;
  slot->params = p;
  slot->pos = std::clamp(startFrame, 0.0, static_cast<double>(clip->frames()));
  slot->stopping = false;
  // TargetGain reads params and stopping, so this comes after both are set.
  slot->gain = TargetGain(*slot);  // a new sound starts at its level, no fade-in
}

void MixCore::Update(uint32_t id, const VoiceParams& p) {
  if (Voice* v = Find(id)) v->params = p;
}

void MixCore::Seek(uint32_t id, double frame) {
  // Seeking to the very end is allowed: the next mixed block then ends a one-shot voice without
  // sound and wraps a looping one to 0.
  if (Voice* v = Find(id)) v->pos = std::clamp(frame, 0.0, static_cast<double>(v->clip->frames()));
}

void MixCore::Stop(uint32_t id) {
  if (Voice* v = Find(id)) {
    // A voice that is not advancing cannot fade; nothing of it is audible past this point.
    if (v->params.paused || listenerPaused_)
      Free(*v);
    else
      v->stopping = true;
  }
}

void MixCore::SetGroupGain(int group, float gain) {
  if (group >= 0 && group < kMaxGroups) groupGain_[group] = std::max(0.0f, gain);
}

void MixCore::SetListener(float gain, bool paused) {
  listenerGain_ = std::max(0.0f, gain);
  listenerPaused_ = paused;
}

void MixCore::Apply(const AudioCommand& c) {
  switch (c.type) {
    case AudioCommand::Type::Start:
      Start(c.voice, c.clip, c.params, c.frame);
      break;
    case AudioCommand::Type::Update:
      Update(c.voice, c.params);
      break;
    case AudioCommand::Type::Seek:
      Seek(c.voice, c.frame);
      break;
    case AudioCommand::Type::Stop:
      Stop(c.voice);
      break;
    case AudioCommand::Type::GroupGain:
      SetGroupGain(c.group, c.gain);
      break;
    case AudioCommand::Type::Listener:
      SetListener(c.gain, c.paused);
      break;
  }
}

// Adds one block of the voice to out and stores the position and gain it reached. frames must be
// above 0 because the gain step divides by it; Render returns early otherwise.
void MixCore::MixVoice(Voice& v, float* out, int frames) {
  const ClipData& clip = *v.clip;
  const int64_t n = clip.frames();
  const int ch = clip.channels;
  const float* s = clip.samples.data();
  const double step = static_cast<double>(std::clamp(v.params.pitch, 0.0f, 3.0f)) * clip.frequency / outputRate_;
  const float g0 = v.gain;
  const float g1 = TargetGain(v);
  const float dg = (g1 - g0) / static_cast<float>(frames);
  const bool loop = v.params.loop && !v.stopping;
  double pos = v.pos;
  bool ended = false;
  for (int i = 0; i < frames; ++i) {
    if (pos >= static_cast<double>(n)) {
      if (!loop) {
        ended = true;
        break;
      }
      // A step may overshoot by more than a clip length: in a 2-frame clip with step 3, position 1
      // becomes 4, and subtracting the length once would still leave it outside.
      pos = std::fmod(pos, static_cast<double>(n));
    }
    const int64_t i0 = static_cast<int64_t>(pos);
    const float frac = static_cast<float>(pos - static_cast<double>(i0));
    // The sample after the last is the first when looping; otherwise the last is held, so a
    // clip's final frame is not faded towards zero.
    const int64_t i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : i0);
    // Using i + 1 lands the block's last frame on g1, where the next ramp begins.
    const float g = g0 + dg * static_cast<float>(i + 1);
    const float* a = s + i0 * ch;
    const float* b = s + i1 * ch;
    const float l = a[0] + (b[0] - a[0]) * frac;
    const float r = ch == 2 ? a[1] + (b[1] - a[1]) * frac : l;
    out[2 * i] += l * g;
    out[2 * i + 1] += r * g;
    pos += step;
  }
  // Catches a clip that runs out exactly with the block, so its voice is freed now and not one
  // block later.
  if (!ended && !loop && pos >= static_cast<double>(n)) ended = true;
  v.pos = pos;
  v.gain = g1;
  if (ended || v.stopping) Free(v);
}

void MixCore::Render(float* out, int frames) {
  if (frames <= 0) return;
  std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
  // Leaves positions, gains and pending fades untouched, so playback resumes where it froze.
  if (listenerPaused_) return;
  for (auto& v : voices_) {
    if (v.id == 0) continue;
    if (v.params.paused) {
      // Reached when a voice was stopped first and paused before its fade was mixed.
      if (v.stopping) Free(v);
      continue;
    }
    MixVoice(v, out, frames);
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

int MixCore::activeVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

double MixCore::VoicePosition(uint32_t id) const {
  const Voice* v = Find(id);
  return v ? v->pos : -1.0;
}

}  // namespace eng
