#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"

namespace eng {

// An SDL output device (float32 stereo) whose callback mixes an AudioOutput on SDL's audio
// thread. Closing waits for a running callback to return, so the output outlives every call.
class AudioDevice {
 public:
  // driver: an SDL audio driver name, or empty for SDL's choice (which honours SDL_AUDIODRIVER).
  // Returns null and sets error when the driver is unknown or no device opens.
  static std::unique_ptr<AudioDevice> Open(const std::string& driver, int sampleRate, int bufferFrames, int maxVoices,
                                           std::string& error);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  AudioOutput& output() { return *output_; }
  int sampleRate() const { return output_->outputRate(); }
  const std::string& driverName() const { return driverName_; }

 private:
  AudioDevice() = default;
  static void Callback(void* user, uint8_t* stream, int len);
  uint32_t id_ = 0;
  std::string driverName_;
  std::unique_ptr<AudioOutput> output_;
};

}  // namespace eng
