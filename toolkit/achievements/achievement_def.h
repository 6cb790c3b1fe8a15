#pragma once
#include <cstdint>
#include <string>

namespace Ovix::MoxaToolkit::Achievements {

// One achievement: count events of one kind up to a target.
template <class ConditionType>
struct AchievementDef {
  std::string id;          // in the progress record and the log
  std::string platformId;  // on the platform's achievements service
  ConditionType conditionType{};
  int32_t targetCount = 1;

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("platformId", platformId);
    v("conditionType", conditionType);
    v("targetCount", targetCount);
  }
};

}  // namespace Ovix::MoxaToolkit::Achievements
