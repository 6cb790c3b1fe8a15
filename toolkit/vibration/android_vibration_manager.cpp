/*
 * Vibrates an Android device by calling its Java services through the platform bridge. A request
 * to vibrate first makes sure a vibrator is present, then goes by the SDK level: below 26 it uses
 * the plain vibrate call, from 26 on it builds a VibrationEffect, hands it over and releases it.
 * Handles and capability answers are kept in a state that belongs to the current world. A value
 * that cannot be read becomes -1 or false, so callers see no error.
 */
#include "toolkit/vibration/android_vibration_manager.h"

#include "engine/core/world.h"
#include "engine/platform/platform_services.h"

namespace Ovix::MoxaToolkit::Vibration {

namespace {

using eng::AndroidAs;
using eng::AndroidObject;
namespace android = eng::android;

// Filled at first use, per world (each world has its own bridge).
struct AndroidVibrationState {
  // Tells a lookup that failed from one not yet made, since both leave the handles null.
  bool resolved = false;
  AndroidObject activity;
  AndroidObject vibrator;
  // An empty optional means not asked yet, which differs from a stored -1 or false.
  std::optional<int32_t> sdkInt;
  std::optional<int32_t> defaultAmplitude;
  std::optional<bool> hasVibrator;
  std::optional<bool> hasAmplitudeControl;
};

eng::IAndroidBridge& Bridge() { return eng::PlatformServices::Get().androidBridge(); }
AndroidVibrationState& State() { return eng::World::Get().Service<AndroidVibrationState>(); }

AndroidObject Vibrator() {
  auto& s = State();
  if (!s.resolved) {
    // Set before the lookup, so a failed one is not repeated: the vibrator then stays null for
    // this world, and the callers do nothing.
    s.resolved = true;
    auto& b = Bridge();
    if (auto act = AndroidAs<AndroidObject>(b.GetStatic(android::kPlayerClass, "currentActivity"))) {
      s.activity = *act;
      if (auto vib = AndroidAs<AndroidObject>(b.Call(s.activity, "getSystemService", {std::string("vibrator")})))
        s.vibrator = *vib;
    }
  }
  return s.vibrator;
}

int32_t DefaultAmplitude() {
  auto& s = State();
  if (!s.defaultAmplitude)
    s.defaultAmplitude =
        AndroidAs<int32_t>(Bridge().GetStatic(android::kVibrationEffectClass, "DEFAULT_AMPLITUDE")).value_or(-1);
  return *s.defaultAmplitude;
}

// The vibrator, when the device has one now: asked at every vibration (not cached), because on
// a desktop the vibrator is a gamepad's motor that comes and goes; without one nothing is built.
AndroidObject PresentVibrator() {
  AndroidObject vib = Vibrator();
  if (!vib || !AndroidAs<bool>(Bridge().Call(vib, "hasVibrator")).value_or(false)) return AndroidObject{};
  return vib;
}

// Hands an effect to the vibrator and drops our handle to it.
void VibrateWith(const std::optional<eng::AndroidValue>& effect) {
  // Covers both a call that gave no object and a null handle; nothing vibrates then.
  auto obj = AndroidAs<AndroidObject>(effect);
  if (!obj || !*obj) return;
  Bridge().Call(Vibrator(), "vibrate", {*obj});
  // Comes after the vibrate call, which still needs the handle.
  Bridge().Release(*obj);
}

}  // namespace

int32_t AndroidVibrationManager::SdkInt() {
  auto& s = State();
  // An unreadable level becomes -1, which falls below 26 and so selects the older calls.
  if (!s.sdkInt) s.sdkInt = AndroidAs<int32_t>(Bridge().GetStatic(android::kBuildVersionClass, "SDK_INT")).value_or(-1);
  return *s.sdkInt;
}

void AndroidVibrationManager::CreateOneShot(int64_t ms, int32_t amplitude) {
  AndroidObject vib = PresentVibrator();
  if (!vib) return;
  if (SdkInt() < 26) {
    Bridge().Call(vib, "vibrate", {ms});  // amplitude needs VibrationEffect
    return;
  }
  VibrateWith(Bridge().CallStatic(android::kVibrationEffectClass, "createOneShot", {ms, amplitude}));
}

// From 26 on this passes to the overload above, which checks for the vibrator itself; below that
// the length is all the device can take.
void AndroidVibrationManager::CreateOneShot(int64_t ms) {
  if (SdkInt() > 25) {
    CreateOneShot(ms, DefaultAmplitude());
    return;
  }
  if (AndroidObject vib = PresentVibrator()) Bridge().Call(vib, "vibrate", {ms});
}

void AndroidVibrationManager::CreateWaveform(const std::vector<int64_t>& timings, int32_t repeat) {
  AndroidObject vib = PresentVibrator();
  if (!vib) return;
  if (SdkInt() < 26) {
    // The older call takes the same timings and repeat index, so the pattern does not depend on
    // the SDK level.
    Bridge().Call(vib, "vibrate", {timings, repeat});
    return;
  }
  VibrateWith(Bridge().CallStatic(android::kVibrationEffectClass, "createWaveform", {timings, repeat}));
}

void AndroidVibrationManager::CreateWaveform(const std::vector<int64_t>& timings,
                                             const std::vector<int32_t>& amplitudes, int32_t repeat) {
  AndroidObject vib = PresentVibrator();
  if (!vib) return;
  if (SdkInt() < 26) {
    // Amplitudes are dropped here, because only an effect can carry them; the timing stays the
    // same.
    Bridge().Call(vib, "vibrate", {timings, repeat});
    return;
  }
  VibrateWith(Bridge().CallStatic(android::kVibrationEffectClass, "createWaveform", {timings, amplitudes, repeat}));
}

// Keeps its first answer for the life of the world, unlike PresentVibrator, which asks again at
// each vibration.
bool AndroidVibrationManager::HasVibrator() {
  auto& s = State();
  if (!s.hasVibrator) {
    AndroidObject vib = Vibrator();
    s.hasVibrator = vib && AndroidAs<bool>(Bridge().Call(vib, "hasVibrator")).value_or(false);
  }
  return *s.hasVibrator;
}

bool AndroidVibrationManager::HasAmplituideControl() {
  auto& s = State();
  if (!s.hasAmplitudeControl) {
    AndroidObject vib = Vibrator();
    // The order matters: hasAmplitudeControl exists only from SDK 26, so the level is checked
    // before the call is made.
    s.hasAmplitudeControl =
        vib && SdkInt() > 25 && AndroidAs<bool>(Bridge().Call(vib, "hasAmplitudeControl")).value_or(false);
  }
  return *s.hasAmplitudeControl;
}

void AndroidVibrationManager::Cancel() {
  // Needs only the handle and does not ask whether a vibrator is present.
  if (AndroidObject vib = Vibrator()) Bridge().Call(vib, "cancel");
}

}  // namespace Ovix::MoxaToolkit::Vibration
