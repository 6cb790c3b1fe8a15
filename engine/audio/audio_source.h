#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/mix_core.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"

namespace eng {

class AudioSystem;

// Plays a clip (non-spatial) into a mixer group. Its playing state and time are kept here and
// advanced by real time each frame, so they read the same whether or not sound is audible.
class AudioSource : public Behaviour {
 public:
  AudioSource();
  AudioClip* clip() const { return clip_.get(); }
  // A different clip stops the current playback.
  void set_clip(AudioClip* c);
  // Null sends to the mixer's Master group.
  AudioMixerGroup* outputAudioMixerGroup() const { return output_.get(); }
  void set_outputAudioMixerGroup(AudioMixerGroup* g);
  float volume() const { return volume_; }
  void set_volume(float v);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void set_pitch(float p);  // clamped to 0..3; 2 plays twice as fast and an octave up
  bool loop() const { return loop_; }
  void set_loop(bool l);
  bool mute() const { return mute_; }
  void set_mute(bool m);
  // Play whenever the source becomes enabled on an active object.
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool p) { playOnAwake_ = p; }

  // Starts the clip from time() (0 unless set); restarts a playing clip; resumes a paused one.
  void Play();
  // Stops the clip and every one-shot; time() returns to 0.
  void Stop();
  void Pause();
  void UnPause();
  // An extra voice of clip at volume × volumeScale that does not touch clip() or time().
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

  // True while the clip or a one-shot plays, false while paused.
  bool isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }
  // Position in the current clip, seconds.
  float time() const;
  void set_time(float seconds);

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("clip", clip_);
    v("outputAudioMixerGroup", output_);
    v("volume", volume_);
    v("pitch", pitch_);
    v("loop", loop_);
    v("mute", mute_);
    v("playOnAwake", playOnAwake_);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  struct Playback {
    std::shared_ptr<const ClipData> data;
    uint32_t voice = 0;  // 0: silent (no output or no free voice)
    double pos = 0;      // clip frames
    float scale = 1;
  };
  // Moves playback on by real seconds; false once nothing plays.
  bool Advance(double seconds);
  AudioSystem* System(bool create) const;
  bool CanPlay(const char* what) const;
  VoiceParams Params(float scale, bool loop) const;
  void PushParams();
  void StopMain();
  void TrackSelf();

  ObjectRef<AudioClip> clip_;
  ObjectRef<AudioMixerGroup> output_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;

  // Run-time state.
  Playback main_;  // data set while the clip plays (or is paused)
  bool playing_ = false;
  bool paused_ = false;
  std::vector<Playback> oneShots_;
  bool tracked_ = false;
};

}  // namespace eng
