/*
 * Fills a row from a definition and a raw count, first bringing both into range so that text, bar
 * and icons agree. Widgets that aren't wired are skipped.
 */
#include "ui/achievements/ui_achievement_row.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "toolkit/localization/localization_manager.h"
#include "ui/achievements/achievement_texts.h"

using Ovix::MoxaToolkit::Localization::LocalizationManager;

void UIAchievementRow::Setup(const GameAchievementDef& def, int32_t progressCount) {
  // At least 1, so the bar's division below can't be by zero.
  const int32_t target = std::max(def.targetCount, 1);
  // Progress past the goal is capped: 7 of 5 counts as 5, done, with a full bar.
  const int32_t p = std::clamp(progressCount, 0, target);
  const bool done = p >= target;
  if (auto* t = title.get()) t->set_text(AchievementTitle(def));
  if (auto* t = description.get()) t->set_text(AchievementDescription(def));
  if (auto* t = progress.get()) {
    const LocalizationManager* l = LocalizationManager::Instance();
    if (done)
      t->set_text(LocalizedOr("achievement_done", "Done"));
    else if (l)
      t->set_text(l->LocalizeFormat("achievement_progress", {FormatCount(p), FormatCount(target)}));
    else
      t->set_text(std::to_string(p) + " / " + std::to_string(target));
  }
  // 3 of 12 fills 0.25 of the bar.
  if (eng::Image* f = fill.get()) f->fillAmount = static_cast<float>(p) / static_cast<float>(target);
  if (eng::GameObject* g = doneIcon.get()) g->SetActive(done);
  if (eng::GameObject* g = lockedIcon.get()) g->SetActive(!done);
}
