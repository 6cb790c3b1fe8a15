/*
 * Finds one device that can rumble and sends pulses to it. Play goes through available and so
 * through Refresh, which starts the SDL subsystems once, drops a device that has gone and looks
 * for another. At most one of the two handles is set, because haptic devices are tried only when
 * no controller was found.
 */
#include "engine/platform/rumble_device.h"

#include <algorithm>

#include <SDL.h>

namespace eng {

RumbleDevice::RumbleDevice(bool enabled) : enabled_(enabled) {}

RumbleDevice::~RumbleDevice() {
  Close();
  // Handles are closed before their subsystems quit. The mask holds only what this object started,
  // so subsystems started elsewhere are left alone.
  if (subsystems_ && SDL_WasInit(subsystems_)) SDL_QuitSubSystem(subsystems_);
}

void RumbleDevice::Close() {
  // After someone else's SDL_Quit the handles are gone already.
  if (controller_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(controller_);
  if (haptic_ && SDL_WasInit(SDL_INIT_HAPTIC)) SDL_HapticClose(haptic_);
  controller_ = nullptr;
  haptic_ = nullptr;
}

void RumbleDevice::Refresh() {
  if (!initTried_) {
    initTried_ = true;
    for (uint32_t s : {uint32_t(SDL_INIT_GAMECONTROLLER), uint32_t(SDL_INIT_HAPTIC)})
      if (!SDL_WasInit(s) && SDL_InitSubSystem(s) == 0) subsystems_ |= s;
  }
  if (controller_ && (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_GameControllerGetAttached(controller_))) Close();
  if (haptic_ && !SDL_WasInit(SDL_INIT_HAPTIC)) Close();
  if (controller_ || haptic_) return;

  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    SDL_GameControllerUpdate();  // notices controllers plugged in since the last look
    const int n = SDL_NumJoysticks();
    // The stored count starts at -1, so the first look scans. While the count stays the same,
    // unsuitable devices are not reopened for each pulse.
    if (n != scannedJoysticks_) {
      scannedJoysticks_ = n;
      for (int i = 0; i < n && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c))
          controller_ = c;
        else if (c)
          SDL_GameControllerClose(c);
      }
    }
  }
  if (!controller_ && SDL_WasInit(SDL_INIT_HAPTIC)) {
    const int n = SDL_NumHaptics();
    if (n != scannedHaptics_) {
      scannedHaptics_ = n;
      for (int i = 0; i < n && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        // SDL needs the rumble effect initialised before it can be played, so a device that fails
        // this step is closed and the search goes on.
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
          haptic_ = h;
        else if (h)
          SDL_HapticClose(h);
      }
    }
  }
}

bool RumbleDevice::available() {
  if (!enabled_) return false;
  Refresh();
  return controller_ || haptic_;
}

void RumbleDevice::Play(float strength, uint32_t milliseconds) {
  if (!available() || milliseconds == 0) return;
  // Clamping comes before the 16-bit conversion, which a value above 1 would overflow. A strength
  // of 0.5 becomes 32767, sent to both motors.
  strength = std::clamp(strength, 0.0f, 1.0f);
  if (controller_) {
    const auto level = static_cast<Uint16>(strength * 0xFFFF);
    SDL_GameControllerRumble(controller_, level, level, milliseconds);
  } else {
    SDL_HapticRumblePlay(haptic_, strength, milliseconds);
  }
}

void RumbleDevice::Stop() {
  // No Refresh here: stopping acts on an open device and never starts SDL or searches for one.
  if (!enabled_) return;
  if (controller_) SDL_GameControllerRumble(controller_, 0, 0, 0);
  if (haptic_) SDL_HapticRumbleStop(haptic_);
}

}  // namespace eng
