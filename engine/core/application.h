#pragma once
#include <string>

namespace eng {

class World;

// Facts about the running application, read from the current world's configuration.
class Application {
 public:
  // The game always runs in play mode; edit-mode behaviour lives in the tools.
  static bool isPlaying() { return true; }
  static bool isHeadless();
  // Data directory: --data-dir, else DOWNSLIDE_DATA_DIR, else $XDG_DATA_HOME/downslide,
  // else ~/.local/share/downslide. Created on first use.
  static std::string persistentDataPath();
  static std::string DefaultDataDir();
  // Where content/ lives: the world's config, else DOWNSLIDE_CONTENT_DIR, else the source tree.
  static std::string contentPath();
  static int targetFrameRate();
  static void set_targetFrameRate(int fps);
  static void Quit();
  static std::string version();
};

}  // namespace eng
