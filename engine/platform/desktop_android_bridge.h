#pragma once
#include <memory>

#include "engine/platform/emulated_android_bridge.h"
#include "engine/platform/rumble_device.h"

namespace eng {

// The emulated Android runtime on a desktop: the vibrator is the rumble device (absent when
// there is none), so the game's Android vibration code runs unchanged.
class DesktopAndroidBridge final : public EmulatedAndroidBridge {
 public:
  DesktopAndroidBridge(std::shared_ptr<RumbleDevice> rumble, Device device = Device());

 protected:
  bool VibratorPresent() override { return rumble_->available(); }
  bool AmplitudeControl() override { return true; }
  void OnVibrate(const Pattern& p) override;
  void OnCancel() override { rumble_->Stop(); }

 private:
  std::shared_ptr<RumbleDevice> rumble_;
};

}  // namespace eng
