/*
 * Keeps the switches apart from playback: they act on the listener and the mixer parameters, while
 * source volumes belong to PlayMusic and the cross-fade. Music that is switched off therefore goes
 * on playing unheard and is back in place when switched on.
 */
#pragma once
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"

namespace Ovix::MoxaToolkit {

// Mutes the master output (through the listener) and the sound-effect and music groups (through
// the mixer's exposed volumes), and plays or cross-fades the music.
class AudioManager : public eng::Behaviour {
 public:
  static constexpr float kOnDb = 0.0f;
  // An amplitude factor of 0.00001 (10 to the power -100/20), which is inaudible; 0 dB leaves the
  // level unchanged.
  static constexpr float kOffDb = -100.0f;

  eng::ObjectRef<eng::AudioMixer> mixer;  // null: the world's mixer
  eng::ObjectRef<eng::AudioListener> listener;
  // Must match the name of a volume parameter exposed by the mixer in use.
  std::string sfxVolumeParamName = "SFXVolume";
  std::string musicVolumeParamName = "MusicVolume";
  eng::ObjectRef<eng::AudioSource> currentMusicSource;
  // Run-time state, so Reflect leaves it out.
  eng::Coroutine crossFadeCoroutine;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("mixer", mixer);
    v("listener", listener);
    v("sfxVolumeParamName", sfxVolumeParamName);
    v("musicVolumeParamName", musicVolumeParamName);
    v("currentMusicSource", currentMusicSource);
  }

  void Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled);
  void SetMasterEnabled(bool enabled);
  void SetMusicEnabled(bool enabled);
  void SetSFXEnabled(bool enabled);
  void StopCurrentMusic();
  void PlayMusic(eng::AudioSource* source);
  // The duration is in seconds of game time; zero switches over at once.
  void CrossFadeMusic(eng::AudioSource* newSource, float duration);

 private:
  eng::AudioMixer* Mixer() const;
  void SetGroup(const std::string& param, bool enabled);
  void CancelCrossFade();
  eng::Routine CrossFade(eng::ObjectRef<eng::AudioSource> previous, eng::ObjectRef<eng::AudioSource> next,
                         float duration);
};

}  // namespace Ovix::MoxaToolkit
