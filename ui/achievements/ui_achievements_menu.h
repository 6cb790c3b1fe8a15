#pragma once
#include <vector>

#include "app/achievements/game_achievements_controller.h"
#include "engine/core/reflect_refs.h"
#include "engine/core/transform.h"
#include "toolkit/ui/ui_menu_base.h"
#include "ui/achievements/ui_achievement_row.h"

// The achievements list, opened from the main menu: one row per achievement, in the
// definition's order, refreshed every time it is shown.
class UIAchievementsMenu : public Ovix::MoxaToolkit::UI::UIMenuBase {
 public:
  eng::ObjectRef<UIAchievementRow> rowPrefab;
  eng::ObjectRef<eng::Transform> rowsCont;
  // None: the scene's tracker.
  eng::ObjectRef<GameAchievementsController> achievements;

  template <class V>
  void Reflect(V& v) {
    UIMenuBase::Reflect(v);
    v("rowPrefab", rowPrefab);
    v("rowsCont", rowsCont);
    v("achievements", achievements);
  }

  void Show() override;
  void Refresh();
  const std::vector<eng::ObjectRef<UIAchievementRow>>& rows() const { return rows_; }

 private:
  std::vector<eng::ObjectRef<UIAchievementRow>> rows_;
};
