/*
 * Builds a PlatformConfig from environment variables fetched through a lookup function, so a test
 * can supply a map in place of the process environment. Each variable is parsed on its own: a bad
 * value costs only its own field and does not stop the rest from being read.
 */
#include "engine/platform/platform_config.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/core/debug.h"

namespace eng {

namespace {
std::optional<int32_t> ParseInt(std::string_view s) {
  int32_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it cannot use, so the end check is what rejects
  // trailing text: "26x" yields 26 with the x left over, hence nullopt. A number too large for
  // int32_t sets ec.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

void Reject(const char* var, std::string_view value, std::string_view expected) {
  Debug::LogWarning(std::string(var) + "=\"" + std::string(value) + "\" ignored: expected " + std::string(expected));
}
}  // namespace

PlatformConfig PlatformConfig::FromEnvironment(const EnvLookup& getenv) {
  PlatformConfig c;
  auto read = [&](const char* var) -> std::optional<std::string_view> {
    const char* v = getenv ? getenv(var) : nullptr;
    if (!v || !*v) return std::nullopt;
    return std::string_view(v);
  };
  if (auto v = read("DOWNSLIDE_LANGUAGE")) {
    // A language name is tried first and a locale only when that fails.
    auto lang = SystemLanguageFromName(*v);
    if (!lang) lang = LanguageFromLocale(*v);
    if (lang)
      c.language = lang;
    else
      Reject("DOWNSLIDE_LANGUAGE", *v, "a language name such as French or a locale such as fr_FR");
  }
  if (auto v = read("DOWNSLIDE_PLATFORM")) {
    if (auto p = RuntimePlatformFromName(*v))
      c.runtimePlatform = p;
    else
      Reject("DOWNSLIDE_PLATFORM", *v, "LinuxPlayer, WindowsPlayer, OSXPlayer, Android or IPhonePlayer");
  }
  if (auto v = read("DOWNSLIDE_ANDROID_SDK")) {
    if (auto n = ParseInt(*v); n && *n > 0)
      c.androidSdkInt = *n;
    else
      Reject("DOWNSLIDE_ANDROID_SDK", *v, "a positive SDK level such as 33");
  }
  if (auto v = read("DOWNSLIDE_ACCELEROMETER_ROTATION")) {
    if (auto n = ParseInt(*v))
      c.accelerometerRotation = *n;
    else
      Reject("DOWNSLIDE_ACCELEROMETER_ROTATION", *v, "an integer (1 = auto-rotation on)");
  }
  return c;
}

PlatformConfig PlatformConfig::FromEnvironment() {
  return FromEnvironment([](const char* n) { return static_cast<const char*>(std::getenv(n)); });
}

}  // namespace eng
