/*
 * Translates between layer names, layer numbers and 32-bit masks in which bit n stands for layer
 * n. One constant table serves lookups in both directions, and mask building and JSON reading both
 * resolve names through NameToLayer, so they accept the same names. When the JSON is rejected, the
 * error goes to the reader and the target mask keeps its earlier value.
 */
#include "engine/physics/layer_mask.h"

#include <cstdint>

#include "engine/physics/layer_mask_io.h"

namespace eng {

namespace {
// The game's named layers; the others have no name.
struct NamedLayer {
  int layer;
  std::string_view name;
};
constexpr NamedLayer kNamedLayers[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"},        {5, "UI"},
    {8, "ground"},  {9, "player"},        {10, "obstacle"},      {11, "collectible"}, {12, "trigger"}};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  for (const auto& n : kNamedLayers)
    if (n.name == name) return n.layer;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  for (const auto& n : kNamedLayers)
    if (n.layer == layer) return std::string(n.name);
  return {};
}

// Unknown names are skipped without a report, so a list with no known name gives 0; "ground" and
// "player" give 256 | 512 = 768.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return static_cast<int>(mask);
}

void JsonIO<LayerMask>::Read(LayerMask& v, const Json& j, SerialReader& r) {
  auto layerBit = [&r](const Json& e, unsigned& mask) {
    const std::string name = e.get<std::string>();
    int l = LayerMask::NameToLayer(name);
    if (l < 0) {
      r.Error("unknown physics layer \"" + name + "\"");
      return false;
    }
    mask |= 1u << l;
    return true;
  };
  if (j.is_number_integer()) {
    int64_t x = j.get<int64_t>();
    // Masks are 32 bits; accept both the signed and the unsigned spelling of "everything".
    if (x < INT32_MIN || x > static_cast<int64_t>(UINT32_MAX)) {
      r.Error("layer mask out of 32-bit range");
      return;
    }
    // Going through uint32_t keeps the low 32 bits, so -1 and 4294967295 both set all 32 bits.
    v.value = static_cast<int>(static_cast<uint32_t>(x));
  } else if (j.is_string()) {
    unsigned mask = 0;
    if (layerBit(j, mask)) v.value = static_cast<int>(mask);
  } else if (j.is_array()) {
    unsigned mask = 0;
    bool ok = true;
    // Carries on after a bad entry so that later ones are reported too; an empty list is accepted
    // and gives mask 0.
    for (size_t i = 0; i < j.size(); ++i) {
      SerialReader::Scope s(r, std::to_string(i));
      if (!j[i].is_string()) {
        r.Error(std::string("expected a layer name, found ") + j[i].type_name());
        ok = false;
      } else if (!layerBit(j[i], mask)) {
        ok = false;
      }
    }
    if (ok) v.value = static_cast<int>(mask);
  } else {
    r.Error(std::string("expected a layer mask (integer, layer name or list of names), found ") + j.type_name());
  }
}

}  // namespace eng
