#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

// A set of physics layers as a 32-bit mask (bit n = layer n). The layer names are a fixed
// table shared by the whole game: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
// 5 "UI", 8 "ground", 9 "player", 10 "obstacle", 11 "collectible", 12 "trigger".
struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }

  // Layer index of a name, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Name of a layer, or "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
};

// Every layer but "Ignore Raycast": what a ray cast tests when no mask is given.
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);
inline constexpr int kAllLayers = ~0;

}  // namespace eng
