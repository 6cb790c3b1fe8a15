#pragma once
#include <cstdint>
#include <string>

#include "engine/serial/json_fwd.h"

class StandaloneLevel;

// Builds level `levelIdx` from `seed` headless, fills every section as if the rider went
// through, and writes a PNG (top view above, height profile along the track below) and a JSON
// summary. Returns the summary; false in `ok` when the level could not be built.
struct LevelPreview {
  int64_t levelIdx = 0;  // from 0; the command line and the summary count from 1
  int32_t seed = 1;
  std::string pngPath;   // empty: no image
  std::string jsonPath;  // empty: no file

  // Needs a current world whose content folder holds the track content.
  eng::Json Run(StandaloneLevel& level, bool& ok) const;
};

// Program entry: level_preview --level N --seed S --out prefix [--content dir], N from 1.
// Writes prefix.png and prefix.json. A bad option is exit code 2 with the reason. Returns the process exit code.
int LevelPreviewMain(int argc, char** argv);
