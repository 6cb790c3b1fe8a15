#pragma once
#include <cstdint>
#include <string_view>

namespace Ovix::MoxaToolkit::Vibration {

// Vibration in three strengths with a rate limit: a request of equal or lower strength within
// MinDelay of the last one is dropped, a stronger one always passes. The settings and the rate
// limit state belong to the current world (one per game), reached through these statics.
class VibrationManager {
 public:
  enum class VibrationType : int32_t { SMALL = 0, MEDIUM = 1, BIG = 2 };

  struct Settings {
    bool Enabled = true;
    float MinDelay = 0.05f;
    int64_t AndroidSmallLen = 25;
    int32_t AndroidSmallAmplitude = 64;
    int64_t AndroidMediumLen = 100;
    int32_t AndroidMediumAmplitude = 128;
    int64_t AndroidBigLen = 300;
    int32_t AndroidBigAmplitude = -1;  // the platform's default amplitude
    bool LogEnabled = false;           // every decision logged, for debugging the feedback; quiet otherwise
    float lastVibrationFrameTime = -1;
    VibrationType lastVibrationType = VibrationType::SMALL;
  };

  static void Vibrate(VibrationType type);

  static Settings& settings();
  static bool Enabled() { return settings().Enabled; }
  static void SetEnabled(bool enabled) { settings().Enabled = enabled; }

  static std::string_view TypeName(VibrationType type);
};

}  // namespace Ovix::MoxaToolkit::Vibration
