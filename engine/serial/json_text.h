#pragma once
#include <optional>
#include <string>

#include "engine/serial/json_io.h"

namespace eng {

// Bounds on JSON read from files: deeper nesting would exhaust the stack of the recursive code
// that walks the values, and a content file is never this large.
struct JsonLimits {
  size_t maxBytes = size_t{64} << 20;
  int maxDepth = 256;
};

// Parses JSON text within the limits. On failure returns nullopt and sets *error to what went
// wrong ("malformed JSON: ...", or "nested deeper than 256 levels at /a/0/b").
std::optional<Json> ParseJsonText(const std::string& text, std::string* error, const JsonLimits& limits = {});

}  // namespace eng
