#pragma once
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/platform/android_bridge.h"

namespace eng {

// The slice of the Android runtime the game calls, emulated off-device: the activity, its
// vibrator service and content resolver, Build.VERSION.SDK_INT, VibrationEffect and
// Settings.System. It behaves like the real classes, including their failures: VibrationEffect
// and hasAmplitudeControl() do not exist below SDK 26, wrong argument types find no overload,
// and invalid durations or amplitudes throw (here: the call returns nullopt).
// The emulated device's answers.
struct EmulatedAndroidDevice {
  int32_t sdkInt = 33;
  bool hasVibrator = true;
  bool hasAmplitudeControl = true;
  std::map<std::string, int32_t, std::less<>> systemSettings;
};

// A vibration in the waveform form: timings alternate off/on starting with a delay,
// amplitudes are 0..255 or -1 for the device default, repeat is the index to loop from or -1.
struct VibrationPattern {
  std::vector<int64_t> timings;
  std::vector<int32_t> amplitudes;
  int32_t repeat = -1;
};

class EmulatedAndroidBridge : public IAndroidBridge {
 public:
  using Device = EmulatedAndroidDevice;
  using Pattern = VibrationPattern;

  explicit EmulatedAndroidBridge(Device device = Device());

  Device& device() { return device_; }
  // Why the last failing call failed, in Java's terms ("NoSuchMethodError: ...").
  const std::string& lastError() const { return lastError_; }
  size_t liveObjects() const { return objects_.size(); }
  // The class of a live handle, "" for null or released ones.
  std::string ClassOf(AndroidObject obj) const;

  std::optional<AndroidValue> GetStatic(std::string_view className, std::string_view field) override;
  std::optional<AndroidValue> CallStatic(std::string_view className, std::string_view method,
                                         const AndroidArgs& args = {}) override;
  std::optional<AndroidValue> Call(AndroidObject target, std::string_view method,
                                   const AndroidArgs& args = {}) override;
  void Release(AndroidObject obj) override;

 protected:
  // What the vibrator hardware does; by default it does nothing.
  virtual bool VibratorPresent() { return device_.hasVibrator; }
  virtual bool AmplitudeControl() { return device_.hasAmplitudeControl; }
  virtual void OnVibrate(const Pattern&) {}
  virtual void OnCancel() {}

 private:
  struct JavaObject {
    std::string cls;
    Pattern effect;  // for VibrationEffect instances
  };
  AndroidObject New(std::string_view cls, Pattern effect = Pattern());
  std::optional<AndroidValue> Fail(std::string error);
  std::optional<AndroidValue> CallVibrator(std::string_view method, const AndroidArgs& args);
  std::optional<AndroidValue> CreateWaveform(const std::vector<int64_t>& timings, std::vector<int32_t> amplitudes,
                                             int32_t repeat);
  void Vibrate(const Pattern& p);

  Device device_;
  std::unordered_map<int64_t, JavaObject> objects_;
  int64_t nextId_ = 1;
  std::string lastError_;
};

}  // namespace eng
