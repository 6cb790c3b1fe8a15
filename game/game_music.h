#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "match/fwd.h"
#include "toolkit/audio/audio_manager.h"

// The game's two music loops: the menu's while a race waits behind the main menu, the race's
// from the start of a race, cross-faded by the audio manager (the settings mute its group).
class GameMusic : public eng::Behaviour {
 public:
  eng::ObjectRef<Ovix::MoxaToolkit::AudioManager> audioManager;
  eng::ObjectRef<CoreController> core;
  eng::ObjectRef<eng::AudioSource> menuMusic;
  eng::ObjectRef<eng::AudioSource> raceMusic;
  float fadeSeconds = 1.0f;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("audioManager", audioManager);
    v("core", core);
    v("menuMusic", menuMusic);
    v("raceMusic", raceMusic);
    v("fadeSeconds", fadeSeconds);
  }

  void Start() override;
  void OnDestroy() override;

 private:
  void ToMenu();
  void ToRace();
  void FadeTo(eng::AudioSource* source);
};

void RegisterGameMusic();
