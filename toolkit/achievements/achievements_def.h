#pragma once
#include <vector>

#include "engine/serial/asset.h"

namespace Ovix::MoxaToolkit::Achievements {

// The achievements of a game, in display order.
template <class AchievementDefType, class ConditionType>
class AchievementsDef : public eng::Asset {
 public:
  std::vector<AchievementDefType> achievements;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("achievements", achievements);
  }
};

}  // namespace Ovix::MoxaToolkit::Achievements
