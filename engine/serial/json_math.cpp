/*
 * Converts colours and rects to flat number arrays, curves to arrays of key arrays, and bounds to
 * an object with a center and a size. Single numbers go through JsonIO<float>, which sets the
 * rules for ranges and non-finite values. Colours and rects are read by ReadFloats, which stores
 * nothing until all elements have passed IsFloat. Curves and bounds are read piece by piece
 * instead, so one bad piece is reported and the others still count.
 */
#include "engine/serial/json_math.h"

#include <algorithm>

namespace eng {

namespace {
// Floats are held against the largest float: 1e38 passes, 1e39 does not. Integers need no such
// test, as even the largest 64-bit one is far below that limit.
bool IsFloat(const Json& e) {
  if (e.is_number_float()) return std::abs(e.get<double>()) <= std::numeric_limits<float>::max();
  if (e.is_number()) return true;
  if (!e.is_string()) return false;
  const std::string& s = e.get_ref<const std::string&>();
  return s == "NaN" || s == "Infinity" || s == "-Infinity";
}

// Reads an array's elements through the float rules (so "NaN" and "Infinity" read back); on
// the first element that is not one, reports it and leaves out untouched.
bool ReadFloats(float* out, const Json& j, SerialReader& r) {
  // The caller must have checked the array's size, since out needs room for j.size() floats.
  for (size_t i = 0; i < j.size(); ++i)
    if (!IsFloat(j[i])) {
      SerialReader::Scope s(r, std::to_string(i));
      float ignored = 0;
      // This read is made only for its error message, which the scope places at the offending
      // index.
      JsonIO<float>::Read(ignored, j[i], r);
      return false;
    }
  for (size_t i = 0; i < j.size(); ++i) JsonIO<float>::Read(out[i], j[i], r);
  return true;
}

void WriteFloats(std::initializer_list<float> v, Json& j, SerialWriter* w) {
  j = Json::array();
  for (float f : v) JsonIO<float>::Write(f, j.emplace_back(), w);
}
}  // namespace

void JsonIO<Color>::Write(const Color& c, Json& j, SerialWriter* w) { WriteFloats({c.r, c.g, c.b, c.a}, j, w); }
void JsonIO<Rect>::Write(const Rect& v, Json& j, SerialWriter* w) { WriteFloats({v.x, v.y, v.width, v.height}, j, w); }

void JsonIO<Color>::Read(Color& c, const Json& j, SerialReader& r) {
  if (j.is_string()) {
    if (auto parsed = Color::FromHex(j.get<std::string>()))
      c = *parsed;
    else
      r.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + j.get<std::string>() + "\"");
    return;
  }
  // Alpha starts at 1, so a three-element colour such as [0.2, 0.4, 0.6] comes out opaque.
  float v[4] = {0, 0, 0, 1};
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
    r.Error("expected a colour: [r, g, b, a] or \"#RRGGBB\"");
    return;
  }
  if (ReadFloats(v, j, r)) c = Color(v[0], v[1], v[2], v[3]);
}

void JsonIO<AnimationCurve>::Write(const AnimationCurve& c, Json& j, SerialWriter* w) {
  j = Json::array();
  for (auto& k : c.keys()) WriteFloats({k.time, k.value, k.inTangent, k.outTangent}, j.emplace_back(), w);
}

void JsonIO<AnimationCurve>::Read(AnimationCurve& c, const Json& j, SerialReader& r) {
  if (!j.is_array()) {
    r.Error("expected a curve: [[time, value, inTangent, outTangent], ...]");
    return;
  }
  // Keys are gathered aside and replace the whole curve at the end; an empty array gives a curve
  // without keys.
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    SerialReader::Scope s(r, std::to_string(i));
    const Json& k = j[i];
    if (!k.is_array() || k.size() < 2 || k.size() > 4) {
      r.Error("expected a key [time, value, inTangent, outTangent]");
      // Drops only the malformed key: of three entries with a bad middle one, two remain.
      continue;
    }
    // Tangents left out stay 0, so [0.5, 2] is a key at time 0.5 with value 2 and flat tangents.
    float v[4] = {0, 0, 0, 0};
    for (size_t n = 0; n < k.size(); ++n) {
      SerialReader::Scope sn(r, std::to_string(n));
      JsonIO<float>::Read(v[n], k[n], r);
    }
    keys.push_back(Keyframe{v[0], v[1], v[2], v[3]});
  }
  c = AnimationCurve(std::move(keys));
}

void JsonIO<Bounds>::Write(const Bounds& b, Json& j, SerialWriter* w) {
  j = Json::object();
  JsonIO<Vector3>::Write(b.center, j["center"], w);
  // The file holds the full size, memory the half size: extents (1, 2, 3) are written as [2, 4, 6]
  // and halved again on reading.
  JsonIO<Vector3>::Write(b.extents * 2.0f, j["size"], w);
}

void JsonIO<Bounds>::Read(Bounds& b, const Json& j, SerialReader& r) {
  if (!j.is_object()) {
    r.Error("expected {\"center\": [x, y, z], \"size\": [x, y, z]}");
    return;
  }
  // Starting from the current values lets an object with only "size" resize the bounds about their
  // present center.
  Vector3 center = b.center, size = b.extents * 2.0f;
  for (auto it = j.begin(); it != j.end(); ++it) {
    SerialReader::Scope s(r, it.key());
    if (it.key() == "center")
      JsonIO<Vector3>::Read(center, it.value(), r);
    else if (it.key() == "size")
      JsonIO<Vector3>::Read(size, it.value(), r);
    else
      r.Error("unknown field \"" + it.key() + "\"");
  }
  b.center = center;
  b.extents = size * 0.5f;
}

void JsonIO<Rect>::Read(Rect& v, const Json& j, SerialReader& r) {
  float f[4] = {0, 0, 0, 0};
  if (!j.is_array() || j.size() != 4) {
    r.Error("expected a rect [x, y, width, height]");
    return;
  }
  if (ReadFloats(f, j, r)) v = Rect{f[0], f[1], f[2], f[3]};
}

}  // namespace eng
