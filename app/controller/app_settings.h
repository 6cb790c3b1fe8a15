#pragma once
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "profile/saved_data/fwd.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/core/unique_instance.h"

// The player's sound, music and vibration switches: kept in the saved record, applied to the
// audio mixer and the vibration service.
class AppSettings : public Ovix::MoxaToolkit::UniqueInstance<AppSettings> {
 public:
  eng::ObjectRef<SavedDataController> savedDataController;
  eng::ObjectRef<Ovix::MoxaToolkit::AudioManager> audioManager;  // may be absent

  bool VibrationsEnabled() const;
  void SetVibrationsEnabled(bool enabled);
  bool AudioEnabled() const;
  void SetAudioEnabled(bool enabled);
  bool MusicEnabled() const;
  void SetMusicEnabled(bool enabled);

  void Start() override { SetupAudio(); }

  template <class V>
  void Reflect(V& v) {
    UniqueInstance<AppSettings>::Reflect(v);
    v("savedDataController", savedDataController);
    v("audioManager", audioManager);
  }

 protected:
  void AwakeInstance() override;

 private:
  void SetupAudio();
  SavedData* Data() const;
  void Save();
};
