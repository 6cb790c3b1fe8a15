/*
 * Turns a vibration request into one platform call, after checking the enabled switch and the rate
 * limit. A request that passes is recorded as the last one and then goes to the taptic engine on
 * an iPhone or to the Android vibrator on any other platform. Settings and limiter state share one
 * per-world object.
 */
#include "toolkit/vibration/vibration_manager.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "toolkit/vibration/android_vibration_manager.h"
#include "toolkit/vibration/ios_taptic_manager.h"

namespace Ovix::MoxaToolkit::Vibration {

VibrationManager::Settings& VibrationManager::settings() { return eng::World::Get().Service<Settings>(); }

std::string_view VibrationManager::TypeName(VibrationType type) {
  switch (type) {
    case VibrationType::SMALL:
      return "SMALL";
    case VibrationType::MEDIUM:
      return "MEDIUM";
    case VibrationType::BIG:
      return "BIG";
  }
  // Reached only by a value outside the enum.
  return "UNKNOWN";
}

void VibrationManager::Vibrate(VibrationType type) {
  Settings& s = settings();
  if (!s.Enabled) {
    if (s.LogEnabled) eng::Debug::Log("Vibration disabled");
    return;
  }
  float now = eng::Time::realtimeSinceStartup();
  float elapsed = now - s.lastVibrationFrameTime;
  // Within 0.05 s of a MEDIUM, another MEDIUM or a SMALL is dropped and a BIG passes. The initial
  // time of -1 lets the first request through.
  if (elapsed < s.MinDelay && s.lastVibrationType >= type) {
    if (s.LogEnabled)
      eng::Debug::Log("Vibration ignored (lower or equal type " + std::string(TypeName(type)) + " / " +
                      std::string(TypeName(s.lastVibrationType)) + " and delay not done " + std::to_string(elapsed) +
                      ") ");
    return;
  }
  // Only accepted requests are recorded. Dropped ones do not restart the delay, so a steady stream
  // of requests cannot block itself forever.
  s.lastVibrationFrameTime = now;
  s.lastVibrationType = type;

  // The cast relies on both enums using the same numbers: SMALL, MEDIUM and BIG (0, 1, 2) become
  // Light, Medium and Heavy.
  if (eng::PlatformServices::Get().runtimePlatform() == eng::RuntimePlatform::IPhonePlayer) {
    // The taptic engine has no lengths: the strengths map onto its three impacts.
    IosTapticManager::Impact(static_cast<IosTapticManager::ImpactFeedback>(static_cast<int>(type)));
  } else {
    switch (type) {
      case VibrationType::SMALL:
        AndroidVibrationManager::CreateOneShot(s.AndroidSmallLen, s.AndroidSmallAmplitude);
        break;
      case VibrationType::MEDIUM:
        AndroidVibrationManager::CreateOneShot(s.AndroidMediumLen, s.AndroidMediumAmplitude);
        break;
      case VibrationType::BIG:
        AndroidVibrationManager::CreateOneShot(s.AndroidBigLen, s.AndroidBigAmplitude);
        break;
    }
  }
  if (s.LogEnabled) eng::Debug::Log("Vibrate " + std::string(TypeName(type)));
}

}  // namespace Ovix::MoxaToolkit::Vibration
