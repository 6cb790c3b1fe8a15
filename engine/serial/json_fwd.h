#pragma once
// The JSON value type by name only, for headers that pass one along.
#include <nlohmann/json_fwd.hpp>

namespace eng {
using Json = nlohmann::ordered_json;
}  // namespace eng
