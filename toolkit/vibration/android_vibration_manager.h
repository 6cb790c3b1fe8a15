#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/platform/android_bridge.h"

namespace Ovix::MoxaToolkit::Vibration {

// The Android vibrator service, reached through the engine's bridge. What the platform tells
// once (SDK level, default amplitude, capabilities) is cached per world.
class AndroidVibrationManager {
 public:
  static void CreateOneShot(int64_t milliseconds);
  static void CreateOneShot(int64_t milliseconds, int32_t amplitude);
  static void CreateWaveform(const std::vector<int64_t>& timings, int32_t repeat);
  static void CreateWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                             int32_t repeat);
  static bool HasVibrator();
  static bool HasAmplituideControl();
  static void Cancel();
  static bool IsSupport() { return true; }

  // The SDK level of the device, -1 when it cannot be read.
  static int32_t SdkInt();
};

}  // namespace Ovix::MoxaToolkit::Vibration
