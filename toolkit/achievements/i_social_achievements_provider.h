#pragma once
#include <functional>
#include <string>

namespace Ovix::MoxaToolkit::Achievements {

// A platform's achievements service (optional).
class ISocialAchievementsProvider {
 public:
  virtual ~ISocialAchievementsProvider() = default;
  virtual void Load(std::function<void()> onLoadedCallback) = 0;
  // progress in percent: 100 is complete.
  virtual void ReportAchievement(const std::string& achId, double progress) = 0;
};

}  // namespace Ovix::MoxaToolkit::Achievements
