/*
 * Reports out-of-range counts in both level lists through the reader, then clamps them in place.
 * Nested scopes give an error a path such as levels, 3, sectionCount.
 */
#include "defs/progression_def.h"

#include <string>

#include "engine/serial/json_io.h"

namespace {

// With bounds 1..100, 0 becomes 1 and 250 becomes 100. The message is built before the assignment
// because it quotes the rejected value.
void CheckCount(int32_t& value, int32_t lo, int32_t hi, const char* field, eng::SerialReader& r) {
  if (value >= lo && value <= hi) return;
  eng::SerialReader::Scope s(r, field);
  r.Error(std::to_string(value) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi) + ", " +
          (value < lo ? std::to_string(lo) : std::to_string(hi)) + " is used");
  value = value < lo ? lo : hi;
}

void CheckLevels(std::vector<LevelDef>& levels, const char* list, eng::SerialReader& r) {
  eng::SerialReader::Scope s(r, list);
  for (size_t i = 0; i < levels.size(); ++i) {
    eng::SerialReader::Scope at(r, std::to_string(i));
    // A level with forced sections takes its count from them.
    if (levels[i].forcedSections.empty())
      CheckCount(levels[i].sectionCount, 1, ProgressionDef::kMaxSectionCount, "sectionCount", r);
    CheckCount(levels[i].levelCount, 1, ProgressionDef::kMaxLevelCount, "levelCount", r);
  }
}

}  // namespace

void ProgressionDef::CheckBounds(eng::SerialReader& r) {
  if (levels.empty()) {
    // Reported without inserting a level, so the list stays empty. An empty levelsLoopEnd raises
    // no error.
    eng::SerialReader::Scope s(r, "levels");
    r.Error("no level: the list must hold at least one");
  }
  CheckLevels(levels, "levels", r);
  CheckLevels(levelsLoopEnd, "levelsLoopEnd", r);
}
