/*
 * Converts platforms to and from their names through one table indexed by enumerator, and picks
 * the build's platform from predefined macros.
 */
#include "engine/platform/runtime_platform.h"

#include <array>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace eng {

namespace {
// The order must match the enum: index 3 is Android in both.
constexpr std::array<std::string_view, 5> kNames = {"LinuxPlayer", "WindowsPlayer", "OSXPlayer", "Android",
                                                    "IPhonePlayer"};
}

// The iPhone test precedes the plain Apple one because __APPLE__ is defined for both.
RuntimePlatform CompiledRuntimePlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return RuntimePlatform::IPhonePlayer;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

std::string_view RuntimePlatformName(RuntimePlatform p) {
  // A negative value becomes a huge size_t, so one comparison covers both ends.
  auto i = static_cast<size_t>(p);
  return i < kNames.size() ? kNames[i] : std::string_view("Unknown");
}

std::optional<RuntimePlatform> RuntimePlatformFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<RuntimePlatform>(i);
  return std::nullopt;
}

}  // namespace eng
