/*
 * Matches the number of rows to the tracker's definition, then refills every row with current
 * progress. Existing rows are reused; only the difference is created or destroyed.
 */
#include "ui/achievements/ui_achievements_menu.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"

void UIAchievementsMenu::Show() {
  UIMenuBase::Show();
  Refresh();
}

void UIAchievementsMenu::Refresh() {
  GameAchievementsController* tracker = achievements ? achievements.get() : GameAchievementsController::Instance();
  const GameAchievementsDef* def = tracker ? tracker->definition.get() : nullptr;
  // Without a tracker or definition the count is 0, which clears the list.
  const size_t n = def ? def->achievements.size() : 0;
  eng::Transform* cont = rowsCont ? rowsCont.get() : &transform();
  UIAchievementRow* prefab = rowPrefab.get();
  // Without a prefab no rows can be added, and the loop must not spin.
  while (rows_.size() < n && prefab) {
    eng::GameObject* copy = eng::Instantiate(prefab->gameObject(), cont);
    copy->set_name("Row" + std::to_string(rows_.size()));
    copy->SetActive(true);
    rows_.emplace_back(copy->GetComponent<UIAchievementRow>());
  }
  while (rows_.size() > n) {
    if (UIAchievementRow* row = rows_.back().get()) eng::Destroy(&row->gameObject());
    rows_.pop_back();
  }
  // A null def leaves no rows, so it is never dereferenced here.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (UIAchievementRow* row = rows_[i].get())
      row->Setup(def->achievements[i], tracker->Progress(def->achievements[i]));
}
