/*
 * Passes each call to the emulated runtime and appends a record of it to one ordered log, which
 * the text and count queries read. The log and the vibration records grow until Clear.
 */
#include "engine/platform/recording_android_bridge.h"

namespace eng {

std::string AndroidCall::Text() const {
  auto argList = [this] {
    std::string s = "(";
    // The separator goes before each argument except the first, so two arguments give "(25L, 64)"
    // and none give "()".
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + AndroidValueText(args[i]);
    return s + ")";
  };
  switch (kind) {
    case Kind::GetStatic:
      return owner + "." + member;
    case Kind::CallStatic:
      return owner + "." + member + argList();
    case Kind::Call:
      // An empty owner prints as null, as in "null#vibrate(@7)".
      return (owner.empty() ? std::string("null") : owner) + "#" + member + argList();
    case Kind::Release:
      return "release " + owner;
  }
  return {};
}

std::optional<AndroidValue> RecordingAndroidBridge::GetStatic(std::string_view cls, std::string_view field) {
  auto r = EmulatedAndroidBridge::GetStatic(cls, field);
  // Recorded after the base call so that the result can be stored with it; a failed call is logged
  // too, with nullopt.
  calls_.push_back({AndroidCall::Kind::GetStatic, std::string(cls), std::string(field), {}, r});
  return r;
}

std::optional<AndroidValue> RecordingAndroidBridge::CallStatic(std::string_view cls, std::string_view method,
                                                               const AndroidArgs& args) {
  auto r = EmulatedAndroidBridge::CallStatic(cls, method, args);
  calls_.push_back({AndroidCall::Kind::CallStatic, std::string(cls), std::string(method), args, r});
  return r;
}

std::optional<AndroidValue> RecordingAndroidBridge::Call(AndroidObject target, std::string_view method,
                                                         const AndroidArgs& args) {
  // Read before the call, so the record names the target's class as it stood when the call was
  // made.
  std::string cls = ClassOf(target);
  auto r = EmulatedAndroidBridge::Call(target, method, args);
  calls_.push_back({AndroidCall::Kind::Call, std::move(cls), std::string(method), args, r});
  return r;
}

void RecordingAndroidBridge::Release(AndroidObject obj) {
  // Recorded before the base release, while the handle can still be looked up. The empty
  // AndroidValue stands for success, since nullopt would mark the call as failed.
  calls_.push_back({AndroidCall::Kind::Release, ClassOf(obj), {}, {obj}, AndroidValue{}});
  EmulatedAndroidBridge::Release(obj);
}

std::vector<std::string> RecordingAndroidBridge::CallTexts() const {
  std::vector<std::string> out;
  for (const auto& c : calls_)
    if (c.kind != AndroidCall::Kind::Release) out.push_back(c.Text());
  return out;
}

int RecordingAndroidBridge::CountCalls(std::string_view member) const {
  int n = 0;
  // Matches on the name alone, whatever the owner or kind, and includes failed calls.
  for (const auto& c : calls_) n += c.member == member;
  return n;
}

void RecordingAndroidBridge::Clear() {
  // Only the recordings are reset here; the emulated device keeps its configuration.
  calls_.clear();
  vibrations_.clear();
  cancels_ = 0;
}

}  // namespace eng
