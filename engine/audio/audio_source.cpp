/*
 * Keeps a source's own record of what is playing, one main clip plus overlapping one-shots, and
 * mirrors it to mixer voices through the world's AudioSystem. Starting a sound takes a share of
 * the clip data, asks for a voice and registers the source for tracking; the system then calls
 * Advance each frame to move the positions on. A voice id of 0 changes none of this, so state and
 * time run on without output.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {

namespace {
// One-shots of one source that overlap at most; a further one ends the oldest (a sound fired
// faster than it lasts would otherwise pile up voices).
constexpr size_t kMaxOneShots = 8;
}  // namespace

// Room for every overlapping one-shot from the start, so the first dive or landing sound of a
// new rider does not allocate in the middle of a race.
AudioSource::AudioSource() { oneShots_.reserve(kMaxOneShots); }

// Only starting a sound passes true; stopping or changing a parameter must not bring up an audio
// system, and with it an output device, just to find nothing to do.
AudioSystem* AudioSource::System(bool create) const {
  World* w = world();
  if (!w) return nullptr;
  return create ? &AudioSystem::Of(*w) : w->GetSystem<AudioSystem>();
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled() && gameObject().IsInLiveScene()) return true;
  Debug::LogWarning(std::string("AudioSource.") + what + ": the source on \"" + gameObject().name() +
                        "\" is disabled or inactive; not playing",
                    this);
  return false;
}

VoiceParams AudioSource::Params(float scale, bool loop) const {
  VoiceParams p;
  p.gain = volume_ * scale;
  p.pitch = pitch_;
  AudioSystem* sys = System(false);
  AudioMixerGroup* g = output_.get();
  // An index only means something within its own mixer, so a group from a mixer other than the
  // system's falls back to 0, as no group does.
  p.group = (g && sys && &g->audioMixer() == &sys->mixer()) ? g->index() : 0;
  p.loop = loop;
  p.mute = mute_;
  p.paused = paused_;
  return p;
}

void AudioSource::PushParams() {
  AudioSystem* sys = System(false);
  if (!sys) return;
  if (playing_) sys->UpdateVoice(main_.voice, Params(1.0f, loop_));
  for (auto& s : oneShots_) sys->UpdateVoice(s.voice, Params(s.scale, false));
}

void AudioSource::TrackSelf() {
  // A second entry in the system's list would advance this source twice a frame. PollEvents clears
  // the flag when it drops the source.
  if (tracked_) return;
  if (AudioSystem* sys = System(true)) {
    sys->Track(*this);
    tracked_ = true;
  }
}

void AudioSource::StopMain() {
  if (AudioSystem* sys = System(false)) sys->StopVoice(main_.voice);
  main_ = Playback{};
  playing_ = false;
}

void AudioSource::set_clip(AudioClip* c) {
  if (c == clip_.get()) return;
  if (playing_) StopMain();
  // Also discards a start position set for the previous clip while stopped.
  main_.pos = 0;
  clip_ = c;
}

void AudioSource::set_outputAudioMixerGroup(AudioMixerGroup* g) {
  output_ = g;
  PushParams();
}

void AudioSource::set_volume(float v) {
  volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : volume_;
  PushParams();
}

void AudioSource::set_pitch(float p) {
  pitch_ = std::isfinite(p) ? std::clamp(p, 0.0f, 3.0f) : pitch_;
  PushParams();
}

void AudioSource::set_loop(bool l) {
  loop_ = l;
  PushParams();
}

void AudioSource::set_mute(bool m) {
  mute_ = m;
  PushParams();
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  // A paused clip resumes where it was. If only one-shots were paused, they resume and the clip is
  // then started as well.
  if (paused_) {
    UnPause();
    if (playing_) return;
  }
  AudioClip* c = clip_.get();
  if (!c) return;
  double start = main_.pos;
  if (playing_) {
    StopMain();
    start = 0;
  }
  AudioSystem* sys = System(true);
  main_.data = c->shared();
  const double frames = static_cast<double>(main_.data->frames());
  // A position at or past the end starts over: with 4800 frames, 4800 becomes 0 while 4799 is
  // kept.
  main_.pos = start < frames ? std::max(0.0, start) : 0.0;
  main_.scale = 1;
  playing_ = true;
  main_.voice = sys->StartVoice(main_.data, Params(1.0f, loop_), main_.pos, c->name());
  TrackSelf();
}

void AudioSource::Stop() {
  AudioSystem* sys = System(false);
  if (sys) {
    for (auto& s : oneShots_) sys->StopVoice(s.voice);
  }
  oneShots_.clear();
  StopMain();
  // Left set, this would make the next Play start its voice paused.
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_ || (!playing_ && oneShots_.empty())) return;
  paused_ = true;
  PushParams();
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  PushParams();
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!c) {
    Debug::LogWarning("AudioSource.PlayOneShot: no clip given on \"" + gameObject().name() + "\"", this);
    return;
  }
  AudioSystem* sys = System(true);
  // One-shots are appended, so the front is the oldest; erasing it keeps that order.
  if (oneShots_.size() >= kMaxOneShots) {
    sys->StopVoice(oneShots_.front().voice);
    oneShots_.erase(oneShots_.begin());
  }
  Playback s;
  s.data = c->shared();
  // Scales above 1 are kept, so a one-shot can be louder than volume() alone.
  s.scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
  s.voice = sys->StartVoice(s.data, Params(s.scale, false), 0, c->name());
  oneShots_.push_back(std::move(s));
  TrackSelf();
}

float AudioSource::time() const {
  // While playing, the rate comes from the data being played, since SetData may have given the
  // clip a new block.
  const ClipData* d = playing_ ? main_.data.get() : (clip_ ? clip_->shared().get() : nullptr);
  if (!d) return 0.0f;
  return static_cast<float>(main_.pos / d->frequency);
}

void AudioSource::set_time(float seconds) {
  if (!std::isfinite(seconds)) return;
  const ClipData* d = playing_ ? main_.data.get() : (clip_ ? clip_->shared().get() : nullptr);
  if (!d) return;
  main_.pos = std::clamp(static_cast<double>(seconds) * d->frequency, 0.0, static_cast<double>(d->frames()));
  if (playing_)
    if (AudioSystem* sys = System(false)) sys->SeekVoice(main_.voice, main_.pos);
}

bool AudioSource::Advance(double seconds) {
  if (paused_) return playing_ || !oneShots_.empty();
  // Clip seconds covered in this step: 0.02 s at pitch 2 gives 0.04, or 1764 frames at 44100 Hz.
  // Pitch 0 holds the position, so the sound never ends by itself.
  const double speed = seconds * pitch_;
  if (playing_) {
    const double n = static_cast<double>(main_.data->frames());
    main_.pos += speed * main_.data->frequency;
    if (main_.pos >= n) {
      if (loop_ && n > 0) {
        // The overshoot carries into the next round: position 1030 in a 1000-frame clip becomes
        // 30.
        main_.pos = std::fmod(main_.pos, n);
      } else {
        // The mixer ends its voice by itself at the same point.
        main_ = Playback{};
        playing_ = false;
      }
    }
  }
  std::erase_if(oneShots_, [speed](Playback& s) {
    s.pos += speed * s.data->frequency;
    return s.pos >= static_cast<double>(s.data->frames());
  });
  return playing_ || !oneShots_.empty();
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
