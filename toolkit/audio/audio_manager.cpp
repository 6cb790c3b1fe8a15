/*
 * Turns on/off switches into listener state and mixer volumes, and tracks one current music
 * source. PlayMusic and CrossFadeMusic first cancel a running fade, so an old coroutine cannot
 * overwrite the volumes they set. The fade itself advances once per frame.
 */
#include "toolkit/audio/audio_manager.h"

#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace Ovix::MoxaToolkit {

// An assigned mixer wins over the world's own; with neither, the result is null and SetGroup does
// nothing.
eng::AudioMixer* AudioManager::Mixer() const {
  if (mixer) return mixer.get();
  eng::World* w = world();
  return w ? &eng::AudioSystem::Of(*w).mixer() : nullptr;
}

void AudioManager::Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled) {
  SetMasterEnabled(masterEnabled);
  SetMusicEnabled(musicEnabled);
  SetSFXEnabled(sfxEnabled);
}

void AudioManager::SetMasterEnabled(bool enabled) {
  if (listener) listener->set_enabled(enabled);
}

void AudioManager::SetGroup(const std::string& param, bool enabled) {
  if (eng::AudioMixer* m = Mixer()) m->SetFloat(param, enabled ? kOnDb : kOffDb);
}

void AudioManager::SetMusicEnabled(bool enabled) { SetGroup(musicVolumeParamName, enabled); }
void AudioManager::SetSFXEnabled(bool enabled) { SetGroup(sfxVolumeParamName, enabled); }

void AudioManager::StopCurrentMusic() {
  if (currentMusicSource) currentMusicSource->Stop();
  currentMusicSource.Reset();
}

void AudioManager::CancelCrossFade() {
  if (crossFadeCoroutine) StopCoroutine(crossFadeCoroutine);
  crossFadeCoroutine = {};
}

void AudioManager::PlayMusic(eng::AudioSource* source) {
  CancelCrossFade();
  if (source != currentMusicSource.get()) StopCurrentMusic();
  currentMusicSource.Reset(source);
  if (!source) return;
  // An earlier fade may have left this source at a lower volume.
  source->set_volume(1);
  if (!source->isPlaying()) source->Play();
}

void AudioManager::CrossFadeMusic(eng::AudioSource* newSource, float duration) {
  CancelCrossFade();
  eng::ObjectRef<eng::AudioSource> previous = currentMusicSource;
  // The new source is current at once, so a call made during the fade already acts on it.
  currentMusicSource.Reset(newSource);
  if (previous.get() == newSource) {
    // Fading a source into itself would end by stopping it: keep it playing at full volume.
    if (newSource) {
      newSource->set_volume(1);
      if (!newSource->isPlaying()) newSource->Play();
    }
    return;
  }
  crossFadeCoroutine = StartCoroutine(CrossFade(previous, eng::ObjectRef<eng::AudioSource>(newSource), duration));
}

// The references are held by value and tested at each use, because a source can be destroyed while
// the coroutine waits.
eng::Routine AudioManager::CrossFade(eng::ObjectRef<eng::AudioSource> previous, eng::ObjectRef<eng::AudioSource> next,
                                     float duration) {
  if (next) next->Play();
  float t = 0;
  // A zero duration skips the loop and its division, going straight to the final state. With 0.5
  // s, t = 0.25 gives both sources volume 0.5.
  while (t < duration) {
    if (previous) previous->set_volume(1 - t / duration);
    if (next) next->set_volume(t / duration);
    co_await eng::WaitForEndOfFrame{};
    t += eng::Time::deltaTime();
  }
  if (previous) previous->Stop();
  if (next) next->set_volume(1);
  crossFadeCoroutine = {};
}

}  // namespace Ovix::MoxaToolkit
