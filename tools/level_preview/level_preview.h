#pragma once
#include <cstdint>
#include <string>

#include "engine/serial/json_fwd.h"

class LevelBuilderMultipleSections;
class PreviewCanvas;

// The level a player races, seen from above and from the side. Each level is built by the game
// scene itself, in a world of its own, as `downslide --seed S --level N` builds it from the same
// save: the match draws the level's seed from S and the level avoids the sections of the level
// it replaces, exactly as in play. Every section is then filled as the rider's approach would
// fill it. The summary names the sections, the layout's measures and what lies on the track.
struct LevelPreview {
  int64_t firstLevel = 1;  // from 1, as the game counts them
  int64_t lastLevel = 1;   // more than firstLevel: a contact sheet of the levels in between
  int32_t seed = 1;        // the game's --seed
  std::string dataDir;     // the save to start from (only read: the game runs on a copy); empty: a fresh save
  std::string contentDir;  // empty: the game's content folder
  std::string pngPath;     // empty: no image
  std::string jsonPath;    // empty: no file

  // Builds every level asked for; false in `ok` when one could not be built or written. One
  // level gives its summary; a sheet gives {"levels": [summaries]}.
  eng::Json Run(bool& ok) const;

  // The summary of a built level, and its picture into `img` when given.
  static eng::Json Summarise(LevelBuilderMultipleSections& b, int64_t levelIdx, int32_t levelSeed, PreviewCanvas* img);
};

// Program entry: level_preview (--level N | --levels A-B) --seed S --out PREFIX [--data-dir DIR]
// [--content DIR]. Writes PREFIX.png and PREFIX.json. A bad option is exit code 2 with the
// reason. Returns the process exit code.
int LevelPreviewMain(int argc, char** argv);
