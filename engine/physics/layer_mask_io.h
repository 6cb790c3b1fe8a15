#pragma once
#include "engine/physics/layer_mask.h"
#include "engine/serial/json_io.h"

namespace eng {

// JSON: an integer mask, a layer name, or a list of layer names; written as the integer.
template <>
struct JsonIO<LayerMask> {
  static void Write(const LayerMask& v, Json& j, SerialWriter*) { j = v.value; }
  static void Read(LayerMask& v, const Json& j, SerialReader& r);
};

}  // namespace eng
