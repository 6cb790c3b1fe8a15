#pragma once
#include <string>
#include <vector>

#include "defs/level_def.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/serial/asset.h"

namespace eng {
class SerialReader;
}

// Levels in play order and the sections available to level generation.
class ProgressionDef : public eng::Asset {
 public:
  // A warm-up of the level index just played keeps its seed.
  bool replaySameLevelsAfterGameOver = true;
  bool removePreviousSectionsForNextGame = false;
  std::vector<LevelDef> levels;
  // Repeated for ever once `levels` is exhausted.
  std::vector<LevelDef> levelsLoopEnd;
  eng::ObjectRef<eng::GameObject> initialSection;         // Section template
  eng::ObjectRef<eng::GameObject> finalSection;           // Section template
  eng::ObjectRef<eng::GameObject> prefabBestScore;        // BestScore template
  std::vector<eng::ObjectRef<eng::GameObject>> sections;  // Section templates
  // Editor folders `sections` was gathered from; not read while the game runs.
  std::vector<std::string> sectionDirs{"Assets/Prefabs/Sections"};

  // Far above any real level, and small enough that building one stays a matter of seconds.
  static constexpr int32_t kMaxSectionCount = 100;
  static constexpr int32_t kMaxLevelCount = 1000000;
  // Each level needs at least one section and covers at least one level index, at most the
  // bounds above; the game needs at least one level. Faults are errors naming the field; the
  // value is brought into bounds.
  void CheckBounds(eng::SerialReader& r);

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("replaySameLevelsAfterGameOver", replaySameLevelsAfterGameOver);
    v("removePreviousSectionsForNextGame", removePreviousSectionsForNextGame);
    v("levels", levels);
    v("levelsLoopEnd", levelsLoopEnd);
    v("initialSection", initialSection);
    v("finalSection", finalSection);
    v("prefabBestScore", prefabBestScore);
    v("sections", sections);
    v("sectionDirs", sectionDirs);
  }
};
