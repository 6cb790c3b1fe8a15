#pragma once
#include <cstdint>

struct _SDL_GameController;
struct _SDL_Haptic;

namespace eng {

// The desktop stand-in for a phone's vibration motor: the first game controller that can
// rumble, else the first haptic device with a rumble effect. With neither (or when disabled,
// as in headless runs) every call does nothing, silently. Devices plugged in later are found
// at the next call.
class RumbleDevice {
 public:
  explicit RumbleDevice(bool enabled);
  ~RumbleDevice();
  RumbleDevice(const RumbleDevice&) = delete;
  RumbleDevice& operator=(const RumbleDevice&) = delete;

  bool available();
  // strength 0..1; a new pulse replaces the running one.
  void Play(float strength, uint32_t milliseconds);
  void Stop();

 private:
  void Refresh();
  void Close();

  bool enabled_;
  bool initTried_ = false;
  uint32_t subsystems_ = 0;  // SDL subsystems we initialised and must quit
  _SDL_GameController* controller_ = nullptr;
  _SDL_Haptic* haptic_ = nullptr;
  int scannedJoysticks_ = -1;
  int scannedHaptics_ = -1;
};

}  // namespace eng
