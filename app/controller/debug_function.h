#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/color.h"

// One entry of the debug panel: an action, or a sub-menu of further entries.
struct DebugFunction {
  std::function<void()> function;        // may be empty
  std::vector<DebugFunction> functions;  // a sub-menu; may be empty
  std::string name;                      // label, may hold rich-text colour tags
  eng::KeyCode keyToTrigger = eng::KeyCode::None;
  eng::Color bgColor{1, 1, 1, 1};
  bool newLine = false;  // starts a new row
};
