/*
 * Holds the untemplated part of JSON field reading and writing: error texts, JSON pointers,
 * rotations, enum names and the loop that matches an object's keys to fields. ReadFields hands
 * each value to its field's ops, which for a nested record lead back into ReadFields. Scope
 * objects on the way down push path segments onto the reader, so an error raised at any depth
 * carries its position. Faults go to the reader's Error and reading continues.
 */
#include "engine/serial/json_io.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/check.h"
#include "engine/core/debug.h"

namespace eng {

std::string detail::ExpectedArrayOf(size_t n, const char* what) {
  return "expected an array of " + std::to_string(n) + " " + what;
}

std::string detail::IntegerRangeError(const std::string& value, const std::string& lo, const std::string& hi) {
  return value + " is out of range for this integer field (" + lo + ".." + hi + ")";
}

// dump() gives compact number text; std::to_string would spell 1e300 out in over 300 digits.
std::string detail::FloatRangeError(double value) {
  return Json(value).dump() + " is out of range for this float field";
}

// Escapes as JSON Pointer asks, since a raw '/' in a key would look like another level: segments
// "a/b" and "0" give "/a~1b/0". Only an empty segment list gives the bare "/".
std::string SerialReader::PointerOf(const std::string* segs, size_t n) {
  std::string p;
  for (size_t i = 0; i < n; ++i) {
    p += '/';
    for (char c : segs[i]) {
      if (c == '~')
        p += "~0";
      else if (c == '/')
        p += "~1";
      else
        p += c;
    }
  }
  return p.empty() ? "/" : p;
}

void JsonIO<Quaternion>::Write(const Quaternion& q, Json& j, SerialWriter* w) {
  j = Json::array();
  for (float c : {q.x, q.y, q.z, q.w}) JsonIO<float>::Write(c, j.emplace_back(), w);
}

void JsonIO<Quaternion>::Read(Quaternion& q, const Json& j, SerialReader& r) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
    r.Error("expected a rotation: [x, y, z, w] or Euler degrees [x, y, z]");
    return;
  }
  float c[4] = {0, 0, 0, 0};
  int nonFinite = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    SerialReader::Scope s(r, std::to_string(i));
    // A failed float read leaves its target alone, so the NaN put here survives and marks the
    // element as bad. The same test catches "NaN" and "Infinity" strings that the reader let
    // through. Either way q keeps its old value.
    c[i] = std::numeric_limits<float>::quiet_NaN();
    JsonIO<float>::Read(c[i], j[i], r);
    nonFinite += std::isfinite(c[i]) ? 0 : 1;
  }
  if (nonFinite > 0) {
    r.Error("expected a rotation of finite numbers");
    return;
  }
  if (j.size() == 4) {
    // The constructor takes w first, while the array stores it last.
    Quaternion v(c[3], c[0], c[1], c[2]);
    float len = glm::length(v);
    // Written negated so that a NaN length fails too; huge finite components can still overflow
    // the length to infinity. Otherwise the input is normalised: [0, 0, 0, 2] is stored as [0, 0,
    // 0, 1].
    if (!(len >= 1e-6f) || !std::isfinite(len)) {
      r.Error("expected a non-zero quaternion [x, y, z, w]");
      return;
    }
    q = v / len;
  } else {
    // Euler degrees, applied Z, then X, then Y.
    Quaternion qx = glm::angleAxis(glm::radians(c[0]), Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(glm::radians(c[1]), Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(glm::radians(c[2]), Vector3(0, 0, 1));
    q = qy * qx * qz;
  }
}

void CheckFieldNamesFree(const JsonFieldList& fields, const std::string& typeName) {
  for (auto& f : fields)
    if (std::string_view(f.name) == "type") {
      Debug::LogError(typeName + ": a stored field may not be called \"type\" (the key of the type name)");
      DS_ASSERT(false, "a stored field of a component or asset is called \"type\"");
    }
}

// Expects j to be an object, as key() throws on array elements. A key that is both a field and in
// the ignored list is read as a field.
void ReadFields(const JsonFieldList& fields, const Json& j, SerialReader& r, const std::vector<std::string>& ignored) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    auto f = std::find_if(fields.begin(), fields.end(), [&](const JsonField& fi) { return key == fi.name; });
    if (f == fields.end()) {
      if (std::find(ignored.begin(), ignored.end(), key) != ignored.end()) continue;
      SerialReader::Scope s(r, key);
      r.Error("unknown field \"" + key + "\"");
      continue;
    }
    // The scope comes first because Replacing works on the current pointer, which must already
    // name this field.
    SerialReader::Scope s(r, key);
    r.Replacing();
    f->ops->read(f->ptr, it.value(), r);
  }
}

// The value itself is the index into names, so this fits enums that count up from 0 in the order
// of their names.
void detail::WriteEnumName(int64_t v, Json& j, const std::string_view* names, size_t n) {
  if (v >= 0 && static_cast<size_t>(v) < n)
    j = std::string(names[v]);
  else
    j = v;
}

// On an error v stays as it was, and the caller then stores its old value back. A number must be a
// JSON integer: 1 is taken, 1.0 is not.
void detail::ReadEnumName(int64_t& v, const Json& j, SerialReader& r, const std::string_view* names, size_t n) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    for (size_t i = 0; i < n; ++i) {
      if (names[i] == s) {
        v = static_cast<int64_t>(i);
        return;
      }
    }
    std::string list;
    for (size_t i = 0; i < n; ++i) list += (list.empty() ? "" : ", ") + std::string(names[i]);
    r.Error("unknown value \"" + s + "\", expected one of: " + list);
  } else if (j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() < static_cast<int64_t>(n)) {
    v = j.get<int64_t>();
  } else {
    r.Error(std::string("expected an enum name, found ") + j.type_name());
  }
}

}  // namespace eng
