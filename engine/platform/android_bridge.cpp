/*
 * Writes bridge values as Java-like text and reads an integer system setting through any bridge.
 * The text shows the type as well as the value, so a long and an int with the same number read
 * differently.
 */
#include "engine/platform/android_bridge.h"

namespace eng {

namespace {
template <class T>
std::string ListText(const std::vector<T>& list, const char* suffix) {
  std::string s = "[";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) s += ", ";
    s += std::to_string(list[i]) + suffix;
  }
  return s + "]";
}
}  // namespace

// The int64_t 25 gives 25L and the int32_t 25 gives 25; a long vector holding 0 and 25 gives [0L,
// 25L].
std::string AndroidValueText(const AndroidValue& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "void"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(int64_t i) const { return std::to_string(i) + "L"; }
    std::string operator()(const std::string& s) const { return std::string("\"").append(s).append("\""); }
    std::string operator()(AndroidObject o) const { return o ? std::string("@").append(std::to_string(o.id)) : "null"; }
    std::string operator()(const std::vector<int64_t>& l) const { return ListText(l, "L"); }
    std::string operator()(const std::vector<int32_t>& l) const { return ListText(l, ""); }
  };
  return std::visit(Visitor{}, v);
}

std::optional<int32_t> ReadAndroidSystemSetting(IAndroidBridge& bridge, std::string_view name) {
  auto activity = AndroidAs<AndroidObject>(bridge.GetStatic(android::kPlayerClass, "currentActivity"));
  // Two separate failures: an empty optional means the call failed or returned another type, while
  // a handle with id 0 is a Java null.
  if (!activity || !*activity) return std::nullopt;
  auto resolver = AndroidAs<AndroidObject>(bridge.Call(*activity, "getContentResolver"));
  std::optional<int32_t> value;
  if (resolver && *resolver)
    value =
        AndroidAs<int32_t>(bridge.CallStatic(android::kSettingsSystemClass, "getInt", {*resolver, std::string(name)}));
  if (resolver && *resolver) bridge.Release(*resolver);
  // Past the activity check every path reaches this release, including a failed getInt. The
  // setting is a plain integer and does not depend on the handles.
  bridge.Release(*activity);
  return value;
}

}  // namespace eng
