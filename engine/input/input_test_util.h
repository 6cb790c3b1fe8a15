#pragma once
// Shared by the input tests: a behaviour that writes down, each Update, what Input shows.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"

namespace eng::testing {

// "0 Began 100,200" per touch, "0 Moved 110,200 d10,0" when it moved, touches joined by
// " | ", "-" for no touch.
inline std::string DescribeTouches() {
  std::string s;
  for (const Touch& t : Input::touches()) {
    if (!s.empty()) s += " | ";
    s += std::to_string(t.fingerId) + " " + std::string(TouchPhaseName(t.phase)) + " " +
         std::to_string(std::lround(t.position.x)) + "," + std::to_string(std::lround(t.position.y));
    if (t.deltaPosition != Vector2(0))
      s += " d" + std::to_string(std::lround(t.deltaPosition.x)) + "," + std::to_string(std::lround(t.deltaPosition.y));
  }
  return s.empty() ? "-" : s;
}

struct TouchLog : Behaviour {
  std::vector<std::string> frames;
  void Update() override { frames.push_back(DescribeTouches()); }
};

}  // namespace eng::testing
