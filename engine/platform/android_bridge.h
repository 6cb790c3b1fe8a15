#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// Handle to an object on the Java side; id 0 is Java's null.
struct AndroidObject {
  int64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const AndroidObject&) const = default;
};

// A Java argument or result. The alternative picks the overload, as a JNI signature would:
// int64_t is a Java long, int32_t an int; the vectors are long[] and int[]. monostate is void.
using AndroidValue = std::variant<std::monostate, bool, int32_t, int64_t, std::string, AndroidObject,
                                  std::vector<int64_t>, std::vector<int32_t>>;
using AndroidArgs = std::vector<AndroidValue>;

// Java-ish text of a value: 25L for a long, 64 for an int, "vibrator" for a string.
std::string AndroidValueText(const AndroidValue& v);

// Calls into the Android runtime by class, method and field name. Every call returns nullopt
// when it fails (no such class, method or field; a Java exception); failures never throw.
class IAndroidBridge {
 public:
  virtual ~IAndroidBridge() = default;
  virtual std::optional<AndroidValue> GetStatic(std::string_view className, std::string_view field) = 0;
  virtual std::optional<AndroidValue> CallStatic(std::string_view className, std::string_view method,
                                                 const AndroidArgs& args = {}) = 0;
  virtual std::optional<AndroidValue> Call(AndroidObject target, std::string_view method,
                                           const AndroidArgs& args = {}) = 0;
  // Drops a handle obtained from the bridge (a JNI global reference on a device).
  virtual void Release(AndroidObject obj) = 0;
};

// Names the game's Android back ends use.
namespace android {
// The game's activity class; its static field "currentActivity" holds the running activity.
inline constexpr std::string_view kPlayerClass = "org.downslide.engine.GameActivity";
inline constexpr std::string_view kBuildVersionClass = "android.os.Build$VERSION";
inline constexpr std::string_view kVibrationEffectClass = "android.os.VibrationEffect";
inline constexpr std::string_view kSettingsSystemClass = "android.provider.Settings$System";
inline constexpr std::string_view kActivityClass = "android.app.Activity";
inline constexpr std::string_view kVibratorClass = "android.os.Vibrator";
inline constexpr std::string_view kContentResolverClass = "android.content.ContentResolver";
}  // namespace android

// Typed reads of a bridge result: nullopt when the call failed or returned another type.
template <class T>
std::optional<T> AndroidAs(const std::optional<AndroidValue>& v) {
  if (!v) return std::nullopt;
  if (const T* p = std::get_if<T>(&*v)) return *p;
  return std::nullopt;
}

// Settings.System.getInt(activity.getContentResolver(), name): the device setting, or nullopt
// when any step fails (no activity, setting absent).
std::optional<int32_t> ReadAndroidSystemSetting(IAndroidBridge& bridge, std::string_view name);

}  // namespace eng
