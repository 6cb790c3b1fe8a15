/*
 * Brings loaded progress back within its bounds. Sanitize passes the inventory counts, level
 * results and single numbers to Clamp, which corrects a value in place and adds a note only if it
 * changed.
 */
#include "profile/saved_data/saved_data.h"

#include <algorithm>
#include <limits>

#include "profile/saved_data/saved_data_tu_type.h"

namespace {

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
// DateTime's last tick, 9999-12-31 23:59:59.9999999.
constexpr int64_t kMaxTicks = 3155378975999999999;

// A playerRank of 0, for example, becomes 1 and leaves "/playerRank: 0 is outside 1..1000000, set
// to 1".
template <class N>
void Clamp(N& value, N lo, N hi, const std::string& where, std::vector<std::string>& notes) {
  const N v = std::clamp(value, lo, hi);
  if (v == value) return;
  notes.push_back("/" + where + ": " + std::to_string(value) + " is outside " + std::to_string(lo) + ".." +
                  std::to_string(hi) + ", set to " + std::to_string(v));
  value = v;
}

}  // namespace

void SavedData::Sanitize(std::vector<std::string>& notes) {
  size_t i = 0;
  for (auto& [key, count] : inventory) {
    // Entries are named by their position in iteration order, counted from 0.
    const std::string where = "inventory/values/" + std::to_string(i++);
    switch (key.type) {
      case SavedDataTUCategory::PLAYER_LEVEL:
        // The type argument is spelled out because the literal 0 is an int and would conflict with
        // the int64_t count in deduction.
        Clamp<int64_t>(count, 0, kMaxLevelIdx, where + " (level index)", notes);
        break;
      case SavedDataTUCategory::UPGRADE:
        Clamp<int64_t>(count, 0, kMaxUpgradeLevel, where + " (upgrade \"" + key.id + "\")", notes);
        break;
      default:
        // Categories without a limit of their own are only kept from going negative.
        Clamp<int64_t>(count, 0, kInt64Max, where, notes);
        break;
    }
  }
  for (size_t l = 0; l < levelsData.size(); ++l) {
    Clamp<int64_t>(levelsData[l].score, 0, kInt64Max, "levelsData/" + std::to_string(l) + "/score", notes);
    Clamp<int32_t>(levelsData[l].starsCount, 0, 3, "levelsData/" + std::to_string(l) + "/starsCount", notes);
  }
  Clamp<int64_t>(bestScoreDist, 0, kInt64Max, "bestScoreDist", notes);
  Clamp<int64_t>(lastIdleGetTime, 0, kMaxTicks, "lastIdleGetTime", notes);
  Clamp<int32_t>(playerRank, 1, kMaxPlayerRank, "playerRank", notes);
}
