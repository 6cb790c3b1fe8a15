#include "engine/audio/audio_device.h"

#include <SDL.h>

#include "engine/audio/sound_output_probe.h"

namespace eng {

namespace {
bool DriverKnown(const std::string& name, std::string& available) {
  bool found = false;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const char* d = SDL_GetAudioDriver(i);
    if (!available.empty()) available += ", ";
    available += d;
    if (name == d) found = true;
  }
  return found;
}
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(const std::string& driver, int sampleRate, int bufferFrames,
                                               int maxVoices, std::string& error) {
  // Left to SDL's choice, a machine without any output fails fast here instead of through every
  // driver; a driver asked for by name (or by SDL_AUDIODRIVER) is always tried.
  if (driver.empty() && SDL_WasInit(SDL_INIT_AUDIO) == 0 && !SDL_GetHint(SDL_HINT_AUDIODRIVER) &&
      !SoundOutputProbe{}.MayHaveOutput(error))
    return nullptr;
  if (!driver.empty()) {
    std::string available;
    if (!DriverKnown(driver, available)) {
      error = "unknown audio driver \"" + driver + "\"; available: " + available;
      return nullptr;
    }
  }
  // The subsystem is reference counted; only the first user picks the driver. The hint is set
  // for that one call and reset, so it does not leak into the rest of the process.
  const bool firstUser = SDL_WasInit(SDL_INIT_AUDIO) == 0;
  if (!driver.empty() && firstUser) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  const int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (!driver.empty() && firstUser) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (rc != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  const char* current = SDL_GetCurrentAudioDriver();
  std::string currentName = current ? current : "";
  if (!driver.empty() && currentName != driver) {
    error = "audio driver \"" + driver + "\" requested while \"" + currentName + "\" is in use";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }

  std::unique_ptr<AudioDevice> dev(new AudioDevice());
  dev->driverName_ = currentName;
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &AudioDevice::Callback;
  want.userdata = dev.get();
  // Only the rate may differ (the mixer resamples anyway); SDL converts format and channels.
  dev->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (dev->id_ == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device starts paused, so the callback cannot run before the output exists.
  dev->output_ = std::make_unique<AudioOutput>(have.freq, maxVoices);
  SDL_PauseAudioDevice(dev->id_, 0);
  return dev;
}

AudioDevice::~AudioDevice() {
  if (id_ != 0) {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioDevice::Callback(void* user, uint8_t* stream, int len) {
  auto* dev = static_cast<AudioDevice*>(user);
  dev->output_->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

}  // namespace eng
