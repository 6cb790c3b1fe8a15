/*
 * Hands the race screens' component classes to the engine's component registration, one template
 * call per class. The types come from the template arguments alone: nothing is passed in or
 * returned, so a caller only has to run it before relying on those types being registered. A new
 * component of these screens needs its header above and its own line in the list.
 */
#include "ui/hud/register_ui_hud.h"

#include "engine/serial/register_component.h"
#include "match/core_controller.h"
#include "rider/movement/player_movement.h"
#include "toolkit/localization/language_io.h"
#include "ui/hud/player_dir_arrow.h"
#include "ui/hud/ui_coins.h"
#include "ui/hud/ui_core_game.h"
#include "ui/hud/ui_display_on_touch.h"
#include "ui/hud/ui_game_over.h"
#include "ui/hud/ui_hud.h"
#include "ui/hud/ui_info_player.h"
#include "ui/hud/ui_level_sections_progression.h"
#include "ui/hud/ui_popping_counter.h"
#include "ui/hud/ui_screen_end.h"
#include "ui/hud/ui_section.h"
#include "ui/hud/ui_target_arrow.h"
#include "ui/hud/ui_target_arrows.h"
#include "ui/hud/ui_victory.h"

void RegisterUIHud() {
  eng::RegisterComponent<UIPoppingCounter>();
  eng::RegisterComponent<UICoins>();
  eng::RegisterComponent<UIHud>();
  eng::RegisterComponent<UISection>();
  eng::RegisterComponent<UILevelSectionsProgression>();
  eng::RegisterComponent<UIInfoPlayer>();
  eng::RegisterComponent<UIScreenEnd>();
  eng::RegisterComponent<UIGameOver>();
  eng::RegisterComponent<UIVictory>();
  eng::RegisterComponent<UICoreGame>();
  eng::RegisterComponent<UITargetArrow>();
  eng::RegisterComponent<UITargetArrows>();
  eng::RegisterComponent<PlayerDirArrow>();
  eng::RegisterComponent<UIDisplayOnTouch>();
}
