/*
 * Converts colours, curves, bounds and rects to and from JSON. Each reader checks the shape first
 * and reports a mismatch through the SerialReader, leaving the target as it was when the whole
 * value has the wrong shape. Curves and bounds go through locals and are assigned at the end, so a
 * bad key or unknown field costs only itself.
 */
#include "engine/core/reflect_math.h"

#include <algorithm>

namespace eng {

namespace {
// True for an empty array as well, so callers test the size first. It keeps get<float>() from
// throwing on a non-numeric element.
bool AllNumbers(const Json& j) {
  return std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); });
}
}  // namespace

void JsonIO<Color>::Read(Color& c, const Json& j, SerialReader& r) {
  if (j.is_string()) {
    if (auto parsed = Color::FromHex(j.get<std::string>()))
      c = *parsed;
    else
      r.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + j.get<std::string>() + "\"");
    return;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4) && AllNumbers(j)) {
    // With three elements alpha becomes 1, so [1, 0, 0] reads as opaque red.
    c = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f);
    return;
  }
  r.Error("expected a colour: [r, g, b, a] or \"#RRGGBB\"");
}

void JsonIO<AnimationCurve>::Write(const AnimationCurve& c, Json& j, SerialWriter*) {
  j = Json::array();
  for (auto& k : c.keys()) {
    Json e = Json::array({k.time, k.value, k.inTangent, k.outTangent});
    // JSON numbers cannot express infinity, so infinite values are written as strings.
    for (auto& x : e)
      if (!std::isfinite(x.get<float>())) x = x.get<float>() > 0 ? "Infinity" : "-Infinity";
    j.push_back(e);
  }
}

void JsonIO<AnimationCurve>::Read(AnimationCurve& c, const Json& j, SerialReader& r) {
  if (!j.is_array()) {
    r.Error("expected a curve: [[time, value, inTangent, outTangent], ...]");
    return;
  }
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    SerialReader::Scope s(r, std::to_string(i));
    const Json& k = j[i];
    if (!k.is_array() || k.size() < 2 || k.size() > 4) {
      r.Error("expected a key [time, value, inTangent, outTangent]");
      continue;
    }
    // Elements the key leaves out stay 0: [1, 5] gives time 1, value 5 and two flat tangents.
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
  JsonIO<Vector3>::Write(b.extents * 2.0f, j["size"], w);
}

void JsonIO<Bounds>::Read(Bounds& b, const Json& j, SerialReader& r) {
  if (!j.is_object()) {
    r.Error("expected {\"center\": [x, y, z], \"size\": [x, y, z]}");
    return;
  }
  // Starting from the current values lets an absent field keep what it had. The file stores full
  // size while Bounds holds half, so a size of 4 becomes an extent of 2.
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
  if (j.is_array() && j.size() == 4 && AllNumbers(j)) {
    v = Rect{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return;
  }
  r.Error("expected a rect [x, y, width, height]");
}

}  // namespace eng
