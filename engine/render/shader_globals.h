#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// Named values every shader may read, held per world (World::Service<ShaderGlobals>()). A few
// names at most: a linear search, and setting a known name allocates nothing.
class ShaderGlobals {
 public:
  void SetFloat(std::string_view name, float value) {
    for (auto& [n, v] : floats_)
      if (n == name) {
        v = value;
        return;
      }
    floats_.emplace_back(std::string(name), value);
  }
  // `fallback` when the name was never set.
  float GetFloat(std::string_view name, float fallback = 0.0f) const {
    for (const auto& [n, v] : floats_)
      if (n == name) return v;
    return fallback;
  }
  bool HasFloat(std::string_view name) const {
    for (const auto& [n, v] : floats_)
      if (n == name) return true;
    return false;
  }

 private:
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace eng
