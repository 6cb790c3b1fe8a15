#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

class RumbleDevice;

// The four native taptic functions of the iOS back end, with their semantics:
// notification feedback (type 0 success, 1 warning, 2 error), impact (style 0 light,
// 1 medium, 2 heavy), a selection tick, and whether a taptic engine exists. Without one,
// or for a value outside those ranges, the feedback functions do nothing.
class ITapticEngine {
 public:
  virtual ~ITapticEngine() = default;
  virtual void _moxaTapticNotification(int type) = 0;
  virtual void _moxaTapticImpact(int style) = 0;
  virtual void _moxaTapticSelection() = 0;
  virtual bool _moxaTapticIsSupport() = 0;
};

// Desktop: feedbacks become short rumble pulses of the rumble device, when there is one.
class DesktopTapticEngine final : public ITapticEngine {
 public:
  explicit DesktopTapticEngine(std::shared_ptr<RumbleDevice> rumble);
  void _moxaTapticNotification(int type) override;
  void _moxaTapticImpact(int style) override;
  void _moxaTapticSelection() override;
  bool _moxaTapticIsSupport() override;

 private:
  std::shared_ptr<RumbleDevice> rumble_;
};

// For tests: records every call ("Notification(1)", "Impact(2)", "Selection()", "IsSupport()")
// and reports `supported`.
class RecordingTapticEngine final : public ITapticEngine {
 public:
  explicit RecordingTapticEngine(bool supported = true) : supported(supported) {}
  void _moxaTapticNotification(int type) override { calls.push_back("Notification(" + std::to_string(type) + ")"); }
  void _moxaTapticImpact(int style) override { calls.push_back("Impact(" + std::to_string(style) + ")"); }
  void _moxaTapticSelection() override { calls.push_back("Selection()"); }
  bool _moxaTapticIsSupport() override {
    calls.push_back("IsSupport()");
    return supported;
  }
  bool supported;
  std::vector<std::string> calls;
};

}  // namespace eng
