#pragma once
#include <string>

namespace eng {

class World;

// Writes the frame a world's renderer last drew as a PNG of the target's size.
class Screenshot {
 public:
  // False, with an error line, when the world draws nothing (headless) or the file cannot be
  // written.
  static bool Capture(World& world, const std::string& path);
};

}  // namespace eng
