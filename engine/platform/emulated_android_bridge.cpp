/*
 * Answers string-named Android calls from an in-memory table of fake Java objects. A static lookup
 * or call yields a handle, later calls pass that handle back, and its stored class name decides
 * which methods it accepts. A typical path runs from the current activity to its vibrator service,
 * then to a vibrate call that ends in the virtual hardware hooks. Requests that match nothing, or
 * break a checked rule, leave a Java-style message in lastError_ and return nullopt. Handles stay
 * in the table until Release, so a caller that never releases makes it grow.
 */
#include "engine/platform/emulated_android_bridge.h"

namespace eng {

namespace {

constexpr int32_t kDefaultAmplitude = -1;  // VibrationEffect.DEFAULT_AMPLITUDE
constexpr int32_t kFirstEffectSdk = 26;    // VibrationEffect and amplitude control appear in API 26

// Java-style signature text for error messages: "vibrate(long, int)".
std::string Signature(std::string_view method, const AndroidArgs& args) {
  // Indexed by the variant's alternative index, so the order must follow the alternatives of
  // AndroidValue and each of them needs an entry. Reordering the variant alone would mislabel
  // types in errors.
  static constexpr const char* kTypes[] = {"void", "boolean", "int", "long", "String", "Object", "long[]", "int[]"};
  std::string s(method);
  s += "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) s += ", ";
    s += kTypes[args[i].index()];
  }
  return s + ")";
}

// Overload lookup by exact count and types, with no Java-style widening: two int32_t arguments do
// not match <int64_t, int32_t>. The size test comes first because the fold then indexes args once
// per type, left to right, stopping at the first mismatch.
template <class... T>
bool Matches(const AndroidArgs& args) {
  if (args.size() != sizeof...(T)) return false;
  size_t i = 0;
  return (std::holds_alternative<T>(args[i++]) && ...);
}

// The default marker -1 passes in both modes. Zero passes only where silence is meaningful, in
// waveform segments; a one-shot with amplitude 0 is refused, as is 256 anywhere.
bool ValidAmplitude(int32_t a, bool zeroAllowed) {
  return a == kDefaultAmplitude || (a >= (zeroAllowed ? 0 : 1) && a <= 255);
}

}  // namespace

EmulatedAndroidBridge::EmulatedAndroidBridge(Device device) : device_(std::move(device)) {}

// Ids count up and are not reused, so a released handle can never come to mean a newer object.
AndroidObject EmulatedAndroidBridge::New(std::string_view cls, Pattern effect) {
  AndroidObject o{nextId_++};
  objects_[o.id] = JavaObject{std::string(cls), std::move(effect)};
  return o;
}

// Successful calls do not clear the message, so lastError_ describes the latest failure and means
// something only right after a nullopt.
std::optional<AndroidValue> EmulatedAndroidBridge::Fail(std::string error) {
  lastError_ = std::move(error);
  return std::nullopt;
}

std::string EmulatedAndroidBridge::ClassOf(AndroidObject obj) const {
  auto it = objects_.find(obj.id);
  return it == objects_.end() ? std::string() : it->second.cls;
}

void EmulatedAndroidBridge::Release(AndroidObject obj) { objects_.erase(obj.id); }

std::optional<AndroidValue> EmulatedAndroidBridge::GetStatic(std::string_view cls, std::string_view field) {
  const bool hasEffects = device_.sdkInt >= kFirstEffectSdk;
  // Each read makes a fresh handle, which the caller releases separately.
  if (cls == android::kPlayerClass && field == "currentActivity") return New(android::kActivityClass);
  if (cls == android::kBuildVersionClass && field == "SDK_INT") return device_.sdkInt;
  if (cls == android::kVibrationEffectClass && hasEffects && field == "DEFAULT_AMPLITUDE") return kDefaultAmplitude;
  if (cls == android::kVibrationEffectClass && !hasEffects) return Fail("ClassNotFoundException: " + std::string(cls));
  return Fail("NoSuchFieldError: " + std::string(cls) + "." + std::string(field));
}

std::optional<AndroidValue> EmulatedAndroidBridge::CallStatic(std::string_view cls, std::string_view method,
                                                              const AndroidArgs& args) {
  // Built only for an error: a call that works allocates nothing.
  auto where = [&] { return std::string(cls) + "." + Signature(method, args); };
  if (cls == android::kVibrationEffectClass) {
    // Tested before any method name, so below SDK 26 even an unknown method reports the missing
    // class.
    if (device_.sdkInt < kFirstEffectSdk) return Fail("ClassNotFoundException: " + std::string(cls));
    if (method == "createOneShot" && Matches<int64_t, int32_t>(args)) {
      const int64_t ms = std::get<int64_t>(args[0]);
      const int32_t amplitude = std::get<int32_t>(args[1]);
      if (ms <= 0) return Fail("IllegalArgumentException: timing must be positive in " + where());
      if (!ValidAmplitude(amplitude, false))
        return Fail("IllegalArgumentException: amplitude must be DEFAULT_AMPLITUDE or 1..255 in " + where());
      // A one-shot is stored as a waveform with an empty delay: createOneShot(25, 64) becomes
      // timings {0, 25}, amplitudes {0, 64}, no repeat.
      return New(android::kVibrationEffectClass, Pattern{{0, ms}, {0, amplitude}, -1});
    }
    if (method == "createWaveform" && Matches<std::vector<int64_t>, int32_t>(args))
      return CreateWaveform(std::get<std::vector<int64_t>>(args[0]), {}, std::get<int32_t>(args[1]));
    if (method == "createWaveform" && Matches<std::vector<int64_t>, std::vector<int32_t>, int32_t>(args))
      return CreateWaveform(std::get<std::vector<int64_t>>(args[0]), std::get<std::vector<int32_t>>(args[1]),
                            std::get<int32_t>(args[2]));
  }
  if (cls == android::kSettingsSystemClass && method == "getInt" &&
      (Matches<AndroidObject, std::string>(args) || Matches<AndroidObject, std::string, int32_t>(args))) {
    if (ClassOf(std::get<AndroidObject>(args[0])) != android::kContentResolverClass)
      return Fail("NullPointerException: no content resolver in " + where());
    const std::string& name = std::get<std::string>(args[1]);
    // A configured setting wins over the caller's default. The default is used only in the
    // three-argument form; the two-argument form fails when the name is absent.
    if (auto it = device_.systemSettings.find(name); it != device_.systemSettings.end()) return it->second;
    if (args.size() == 3) return std::get<int32_t>(args[2]);
    return Fail("Settings$SettingNotFoundException: " + name);
  }
  return Fail("NoSuchMethodError: " + where());
}

std::optional<AndroidValue> EmulatedAndroidBridge::CreateWaveform(const std::vector<int64_t>& timings,
                                                                  std::vector<int32_t> amplitudes, int32_t repeat) {
  const bool explicitAmplitudes = !amplitudes.empty();
  // Timings {0, 100, 50} get amplitudes {0, -1, 0}.
  if (!explicitAmplitudes)  // off, on, off, on ... at the default strength
    for (size_t i = 0; i < timings.size(); ++i) amplitudes.push_back(i % 2 ? kDefaultAmplitude : 0);
  if (timings.size() != amplitudes.size())
    return Fail("IllegalArgumentException: timing and amplitude arrays must be of equal length");
  int64_t total = 0;
  for (size_t i = 0; i < timings.size(); ++i) {
    if (timings[i] < 0) return Fail("IllegalArgumentException: timings must all be >= 0");
    if (!ValidAmplitude(amplitudes[i], true))
      return Fail("IllegalArgumentException: amplitudes must all be DEFAULT_AMPLITUDE or 0..255");
    total += timings[i];
  }
  // Also catches an empty timings array, whose total stays 0.
  if (total <= 0) return Fail("IllegalArgumentException: at least one timing must be > 0");
  // With three timings, -1 (play once) and 0 to 2 are accepted.
  if (repeat < -1 || repeat >= static_cast<int32_t>(timings.size()))
    return Fail("ArrayIndexOutOfBoundsException: repeat index " + std::to_string(repeat));
  return New(android::kVibrationEffectClass, Pattern{timings, std::move(amplitudes), repeat});
}

std::optional<AndroidValue> EmulatedAndroidBridge::Call(AndroidObject target, std::string_view method,
                                                        const AndroidArgs& args) {
  auto it = objects_.find(target.id);
  if (it == objects_.end())
    return Fail("NullPointerException: " + Signature(method, args) + " called on a null or released object");
  // A reference into the table: New may rehash the map without invalidating it, but erasing the
  // target would.
  const std::string& cls = it->second.cls;
  if (cls == android::kActivityClass) {
    if (method == "getSystemService" && Matches<std::string>(args)) {
      // Unknown service names give null, as on a device.
      if (std::get<std::string>(args[0]) == "vibrator") return New(android::kVibratorClass);
      // A null handle is a successful result, distinct from the nullopt of a failed call.
      return AndroidObject{};
    }
    if (method == "getContentResolver" && args.empty()) return New(android::kContentResolverClass);
  }
  if (cls == android::kVibratorClass) return CallVibrator(method, args);
  return Fail("NoSuchMethodError: " + cls + "." + Signature(method, args));
}

std::optional<AndroidValue> EmulatedAndroidBridge::CallVibrator(std::string_view method, const AndroidArgs& args) {
  auto where = [&] { return std::string(android::kVibratorClass) + "." + Signature(method, args); };
  const bool hasEffects = device_.sdkInt >= kFirstEffectSdk;
  if (method == "hasVibrator" && args.empty()) return VibratorPresent();
  if (method == "hasAmplitudeControl" && args.empty() && hasEffects) return VibratorPresent() && AmplitudeControl();
  if (method == "cancel" && args.empty()) {
    // Reaches the hook even when no vibrator is present, unlike Vibrate.
    OnCancel();
    // An engaged optional holding the "void" alternative, so callers can tell a void return from a
    // failure.
    return AndroidValue{};
  }
  if (method == "vibrate" && Matches<int64_t>(args)) {
    const int64_t ms = std::get<int64_t>(args[0]);
    // Zero or negative durations succeed silently here, whereas createOneShot rejects them.
    if (ms > 0) Vibrate(Pattern{{0, ms}, {0, kDefaultAmplitude}, -1});
    return AndroidValue{};
  }
  if (method == "vibrate" && Matches<std::vector<int64_t>, int32_t>(args)) {
    const auto& timings = std::get<std::vector<int64_t>>(args[0]);
    const int32_t repeat = std::get<int32_t>(args[1]);
    if (repeat < -1 || repeat >= static_cast<int32_t>(timings.size()))
      return Fail("ArrayIndexOutOfBoundsException: repeat index " + std::to_string(repeat) + " in " + where());
    Pattern p{timings, {}, repeat};
    // Keeps amplitudes as long as timings; OnVibrate implementations may index both with one
    // counter.
    for (size_t i = 0; i < timings.size(); ++i) p.amplitudes.push_back(i % 2 ? kDefaultAmplitude : 0);
    Vibrate(p);
    return AndroidValue{};
  }
  if (method == "vibrate" && hasEffects && Matches<AndroidObject>(args)) {
    // The handle must be live and of the effect class; an activity handle, for example, is
    // refused.
    auto eff = objects_.find(std::get<AndroidObject>(args[0]).id);
    if (eff == objects_.end() || eff->second.cls != android::kVibrationEffectClass)
      return Fail("NullPointerException: no VibrationEffect in " + where());
    // The effect stays in the table, so one handle can be played repeatedly until it is released.
    Vibrate(eff->second.effect);
    return AndroidValue{};
  }
  return Fail("NoSuchMethodError: " + where());
}

// All vibrate overloads pass through here. Without a vibrator the pattern is dropped, yet the
// caller still sees success.
void EmulatedAndroidBridge::Vibrate(const Pattern& p) {
  if (VibratorPresent()) OnVibrate(p);
}

}  // namespace eng
