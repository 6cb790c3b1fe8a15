/*
 * Registers the achievement row, toast, button and menu with the engine; another component type in
 * this group needs its own call here.
 */
#include "ui/achievements/register_ui_achievements.h"

#include "engine/serial/register_component.h"
#include "ui/achievements/ui_achievement_row.h"
#include "ui/achievements/ui_achievement_toast.h"
#include "ui/achievements/ui_achievements_button.h"
#include "ui/achievements/ui_achievements_menu.h"

void RegisterUIAchievements() {
  eng::RegisterComponent<UIAchievementRow>();
  eng::RegisterComponent<UIAchievementToast>();
  eng::RegisterComponent<UIAchievementsButton>();
  eng::RegisterComponent<UIAchievementsMenu>();
}
