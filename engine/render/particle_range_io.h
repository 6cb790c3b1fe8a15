/*
 * Lets a particle setting be written in JSON as a plain constant or as a pair of bounds.
 */
#pragma once
// JSON form of ParticleRange: a number, or [min, max].
#include "engine/render/particle_system.h"
#include "engine/serial/json_io.h"

namespace eng {

template <>
struct JsonIO<ParticleRange> {
  static void Write(const ParticleRange& v, Json& j, SerialWriter*) {
    if (v.min == v.max)
      j = v.min;
    else
      j = Json::array({v.min, v.max});
  }
  // [2, 2] reads as a constant and is written back as 2. On any other form v keeps its earlier
  // value.
  static void Read(ParticleRange& v, const Json& j, SerialReader& r) {
    if (j.is_number())
      v = ParticleRange(j.get<float>());
    else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
      v = ParticleRange(j[0].get<float>(), j[1].get<float>());
    else
      r.Error("expected a number or [min, max]");
  }
};

}  // namespace eng
