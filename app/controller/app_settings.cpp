/*
 * Reads and changes three player switches through the saved record, and passes them on to the
 * vibration service and the audio mixer. Each setter writes the record and asks for a save; the
 * audio and music setters then run SetupAudio, which reads both switches back from the record, so
 * the write has to come first. With no saved record the getters answer true.
 */
#include "app/controller/app_settings.h"

#include "profile/saved_data/saved_data.h"
#include "profile/saved_data/saved_data_controller.h"
#include "toolkit/vibration/vibration_manager.h"

using Ovix::MoxaToolkit::Vibration::VibrationManager;

SavedData* AppSettings::Data() const {
  SavedDataController* s = savedDataController.get();
  return s ? &s->SavedData() : nullptr;
}

void AppSettings::Save() {
  if (SavedDataController* s = savedDataController.get()) s->SaveData();
}

void AppSettings::AwakeInstance() {
  if (const SavedData* d = Data()) VibrationManager::SetEnabled(d->vibrationEnabled);
}

void AppSettings::SetupAudio() {
  const SavedData* d = Data();
  if (Ovix::MoxaToolkit::AudioManager* audio = audioManager.get(); audio && d)
    audio->Setup(true, d->audioEnabled, d->musicEnabled);
}

bool AppSettings::VibrationsEnabled() const {
  const SavedData* d = Data();
  return d ? d->vibrationEnabled : true;
}

void AppSettings::SetVibrationsEnabled(bool enabled) {
  // The service is switched before the record is looked up, so the choice takes effect even when
  // there is no record to keep it in.
  VibrationManager::SetEnabled(enabled);
  if (SavedData* d = Data()) d->vibrationEnabled = enabled;
  Save();
}

bool AppSettings::AudioEnabled() const {
  const SavedData* d = Data();
  return d ? d->audioEnabled : true;
}

void AppSettings::SetAudioEnabled(bool enabled) {
  if (SavedData* d = Data()) d->audioEnabled = enabled;
  Save();
  SetupAudio();
}

bool AppSettings::MusicEnabled() const {
  const SavedData* d = Data();
  return d ? d->musicEnabled : true;
}

void AppSettings::SetMusicEnabled(bool enabled) {
  if (SavedData* d = Data()) d->musicEnabled = enabled;
  Save();
  SetupAudio();
}
