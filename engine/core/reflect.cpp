#include "engine/core/reflect.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/debug.h"

namespace eng {

void detail::LogHookFailure(const char* what) { Debug::LogException(what); }

std::string detail::ExpectedArrayOf(size_t n, const char* what) {
  return "expected an array of " + std::to_string(n) + " " + what;
}

void JsonIO<Quaternion>::Read(Quaternion& q, const Json& j, SerialReader& r) {
  if (j.is_array() && j.size() == 4 && std::all_of(j.begin(), j.end(), [](auto& e) { return e.is_number(); })) {
    Quaternion v(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    float len = glm::length(v);
    if (len < 1e-6f) {
      r.Error("expected a non-zero quaternion [x, y, z, w]");
      return;
    }
    q = v / len;
  } else if (j.is_array() && j.size() == 3 && std::all_of(j.begin(), j.end(), [](auto& e) { return e.is_number(); })) {
    // Euler degrees, applied Z, then X, then Y.
    Quaternion qx = glm::angleAxis(glm::radians(j[0].get<float>()), Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(glm::radians(j[1].get<float>()), Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(glm::radians(j[2].get<float>()), Vector3(0, 0, 1));
    q = qy * qx * qz;
  } else {
    r.Error("expected a rotation: [x, y, z, w] or Euler degrees [x, y, z]");
  }
}

void ReadFields(const FieldList& fields, const Json& j, SerialReader& r, const std::vector<std::string>& ignored) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    auto f = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& fi) { return key == fi.name; });
    if (f == fields.end()) {
      if (std::find(ignored.begin(), ignored.end(), key) != ignored.end()) continue;
      SerialReader::Scope s(r, key);
      r.Error("unknown field \"" + key + "\"");
      continue;
    }
    SerialReader::Scope s(r, key);
    f->ops->read(f->ptr, it.value(), r);
  }
}

}  // namespace eng
