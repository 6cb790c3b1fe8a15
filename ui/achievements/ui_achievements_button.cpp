/*
 * Connects a click on this object's button to showing the wired menu, and disconnects it on
 * destruction.
 */
#include "ui/achievements/ui_achievements_button.h"

#include "engine/core/game_object.h"

void UIAchievementsButton::Awake() {
  if (auto* b = GetComponent<eng::Button>()) {
    b->onClick.Add(eng::Bind(this, &UIAchievementsButton::Open));
    button_.Reset(b);
  }
}

void UIAchievementsButton::OnDestroy() {
  // Empty when Awake found no button.
  if (eng::Button* b = button_.get()) b->onClick.Remove(eng::Bind(this, &UIAchievementsButton::Open));
}

void UIAchievementsButton::Open() {
  if (auto* m = menu.get()) m->Show();
}
