#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Ovix::MoxaToolkit::Achievements {

struct AchievementState {
  std::string id;
  int32_t progress = 0;  // 0 to the target

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("progress", progress);
  }
};

// The progress a game stores with its saved data: one state per achievement that progressed,
// in the order they first did.
struct AchievementsData {
  std::vector<AchievementState> states;

  template <class V>
  void Reflect(V& v) {
    v("states", states);
  }
};

// What a definition list says a state may hold.
struct AchievementBounds {
  std::string id;
  int32_t targetCount = 0;
};

// Brings stored progress back in line with the definitions: states of unknown ids and repeated
// ids go (a repeat keeps the first), progress is kept within 0..target. One line per change.
void SanitizeAchievementsData(AchievementsData& data, const std::vector<AchievementBounds>& defs,
                              std::vector<std::string>& notes);

}  // namespace Ovix::MoxaToolkit::Achievements
