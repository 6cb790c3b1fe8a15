/*
 * Rebuilds the stored progress list so that it agrees with the definitions. Each state passes an
 * unknown-id check, then a repeat check, then a range check, and the survivors replace the old
 * list in their original order.
 */
#include "toolkit/achievements/achievements_data.h"

#include <algorithm>
#include <unordered_set>

namespace Ovix::MoxaToolkit::Achievements {

void SanitizeAchievementsData(AchievementsData& data, const std::vector<AchievementBounds>& defs,
                              std::vector<std::string>& notes) {
  std::unordered_set<std::string> seen;
  std::vector<AchievementState> kept;
  // Kept ids are distinct and all defined, so neither list's size can be exceeded.
  kept.reserve(std::min(data.states.size(), defs.size()));
  for (size_t i = 0; i < data.states.size(); ++i) {
    AchievementState& s = data.states[i];
    const std::string where = "states/" + std::to_string(i);
    const auto def = std::find_if(defs.begin(), defs.end(), [&](const AchievementBounds& d) { return d.id == s.id; });
    if (def == defs.end()) {
      notes.push_back(where + ": unknown achievement \"" + s.id + "\" dropped");
      continue;
    }
    if (!seen.insert(s.id).second) {
      notes.push_back(where + ": \"" + s.id + "\" repeated, dropped");
      continue;
    }
    // A negative target becomes 0, because std::clamp needs its lower bound not to exceed the
    // upper.
    const int32_t target = std::max(def->targetCount, 0);
    const int32_t p = std::clamp(s.progress, 0, target);
    if (p != s.progress) {
      notes.push_back(where + ": progress " + std::to_string(s.progress) + " of \"" + s.id + "\" is outside 0.." +
                      std::to_string(target) + ", set to " + std::to_string(p));
      s.progress = p;
    }
    // Moved last, since the notes above still read the id.
    kept.push_back(std::move(s));
  }
  data.states = std::move(kept);
}

}  // namespace Ovix::MoxaToolkit::Achievements
