/*
 * Resolves a 0-based level index to the record covering it, each record spanning levelCount
 * consecutive indices. An index past the sum of `levels` is rebased to zero and wrapped into
 * `levelsLoopEnd`.
 */
#include "defs/core_def.h"

#include <string>

#include "engine/core/debug.h"

namespace {
int32_t SumLevelCount(const std::vector<LevelDef>& list) {
  // Wraps like the 32-bit sum the content was tuned against, without signed overflow.
  uint32_t sum = 0;
  for (const auto& l : list) sum += static_cast<uint32_t>(l.levelCount);
  return static_cast<int32_t>(sum);
}
}  // namespace

const LevelDef* CoreDef::GetLevel(int64_t index) const {
  const ProgressionDef* prog = progression.get();
  if (!prog) {
    eng::Debug::LogError("CoreDef " + name() + " has no progression: no level for index " + std::to_string(index),
                         this);
    return nullptr;
  }
  const int64_t sum = SumLevelCount(prog->levels);
  const std::vector<LevelDef>* list = &prog->levels;
  if (index > sum - 1) {
    list = &prog->levelsLoopEnd;
    const int64_t total = SumLevelCount(*list);
    index -= sum;
    // With sums 5 and 3, index 9 becomes 4, then 1. The guard avoids dividing by zero.
    if (total != 0) index %= total;  // truncating remainder, as the content expects
  }
  // Last index covered so far; a zero-count record spans nothing and is skipped.
  int64_t last = -1;
  for (const auto& level : *list) {
    if (index >= last + 1 && index <= last + level.levelCount) return &level;
    last += level.levelCount;
  }
  if (list->empty()) {
    eng::Debug::LogError(std::string("CoreDef ") + name() + ": no level for index " + std::to_string(index) +
                             (list == &prog->levels ? ", levels is empty" : ", levelsLoopEnd is empty"),
                         this);
    return nullptr;
  }
  // Reached by a negative index, or when the loop's counts sum to zero.
  return &list->front();
}
