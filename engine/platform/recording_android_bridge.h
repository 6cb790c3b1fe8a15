#pragma once
#include <string>
#include <vector>

#include "engine/platform/emulated_android_bridge.h"

namespace eng {

// One call made through the bridge.
struct AndroidCall {
  enum class Kind { GetStatic, CallStatic, Call, Release };
  Kind kind;
  std::string owner;   // class name; for Call and Release the class of the target object
  std::string member;  // field or method name; empty for Release
  AndroidArgs args;
  std::optional<AndroidValue> result;  // nullopt: the call failed

  // "android.os.Build$VERSION.SDK_INT", "android.os.VibrationEffect.createOneShot(25L, 64)",
  // "android.os.Vibrator#vibrate(@7)", "release android.os.VibrationEffect".
  std::string Text() const;
};

// For tests: the emulated runtime (configure it through device()) that records every call and
// every vibration the emulated hardware plays.
class RecordingAndroidBridge final : public EmulatedAndroidBridge {
 public:
  using EmulatedAndroidBridge::EmulatedAndroidBridge;

  std::optional<AndroidValue> GetStatic(std::string_view className, std::string_view field) override;
  std::optional<AndroidValue> CallStatic(std::string_view className, std::string_view method,
                                         const AndroidArgs& args = {}) override;
  std::optional<AndroidValue> Call(AndroidObject target, std::string_view method,
                                   const AndroidArgs& args = {}) override;
  void Release(AndroidObject obj) override;

  const std::vector<AndroidCall>& calls() const { return calls_; }
  // Text() of every call except releases, in order.
  std::vector<std::string> CallTexts() const;
  int CountCalls(std::string_view member) const;
  const std::vector<Pattern>& vibrations() const { return vibrations_; }
  int cancels() const { return cancels_; }
  void Clear();

 protected:
  void OnVibrate(const Pattern& p) override { vibrations_.push_back(p); }
  void OnCancel() override { ++cancels_; }

 private:
  std::vector<AndroidCall> calls_;
  std::vector<Pattern> vibrations_;
  int cancels_ = 0;
};

}  // namespace eng
