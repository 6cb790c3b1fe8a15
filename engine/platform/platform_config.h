#pragma once
#include <cstdint>
#include <optional>

#include "engine/platform/runtime_platform.h"
#include "engine/platform/system_language.h"

namespace eng {

// Platform settings a run may override: from the environment (FromEnvironment) or from the
// command line (the game's main fills the fields before the world's first use of platform).
struct PlatformConfig {
  std::optional<SystemLanguage> language;          // DOWNSLIDE_LANGUAGE: name ("French") or locale ("fr_FR")
  std::optional<RuntimePlatform> runtimePlatform;  // DOWNSLIDE_PLATFORM: enumerator name
  int32_t androidSdkInt = 33;                      // DOWNSLIDE_ANDROID_SDK: SDK level the emulated runtime reports
  int32_t accelerometerRotation = 0;               // DOWNSLIDE_ACCELEROMETER_ROTATION: the emulated system setting

  // Reads the variables above through getenv; a malformed value is reported with a warning
  // naming the variable and keeps the default.
  static PlatformConfig FromEnvironment(const EnvLookup& getenv);
  static PlatformConfig FromEnvironment();
};

}  // namespace eng
