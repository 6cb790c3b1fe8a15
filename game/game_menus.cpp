/*
 * Three screens poll the race and the application, turn numbers into text and pass button presses
 * back. The menu and race screens keep the last number written and rebuild a text only when that
 * number changes, so an unchanged frame builds no strings. The end screen fills its texts once, on
 * Show. Each button's handler is bound in Awake and unbound in OnDestroy, and checks the race's
 * state or its own flag before it acts.
 */
#include "game/game_menus.h"

#include "app/controller/app_controller.h"
#include "engine/core/component_type.h"
#include "match/core_controller.h"

namespace {
CoreController* CoreOf(AppController* app) { return app ? app->coreGame.get() : nullptr; }
}  // namespace

void GameMainMenu::Awake() {
  if (playButton) playButton->onClick += eng::Bind(this, &GameMainMenu::OnPlay);
}

void GameMainMenu::OnDestroy() {
  if (playButton) playButton->onClick -= eng::Bind(this, &GameMainMenu::OnPlay);
}

void GameMainMenu::Show() {
  // Forgets both shown numbers, so Refresh writes the texts again even if level and coins are as
  // they were.
  shownLevel_ = shownCoins_ = -1;
  Refresh();
  UIMenu::Show();
}

void GameMainMenu::Update() { Refresh(); }

void GameMainMenu::Refresh() {
  if (!appController) return;
  const int64_t level = appController->GetSelectedLevel();
  if (levelText && level != shownLevel_) {
    shownLevel_ = level;
    // Levels count from 0 inside and from 1 on screen: level 0 reads LEVEL 1.
    levelText->text = "LEVEL " + std::to_string(level + 1);
  }
  const AppInventoryController* inventory = appController->appInventoryController.get();
  const int64_t coins = inventory ? inventory->GetCurrencies() : 0;
  if (coinsText && coins != shownCoins_) {
    shownCoins_ = coins;
    coinsText->text = std::to_string(coins);
  }
}

void GameMainMenu::OnPlay() {
  CoreController* core = CoreOf(appController);
  // Only a race that waits behind the menu can start; a second tap is ignored.
  if (!core || core->GameStateMachine.CurrentState() != &core->GS_WARMUP) return;
  appController->Go();
}

void GameRaceScreen::Awake() {
  if (quitButton) quitButton->onClick += eng::Bind(this, &GameRaceScreen::OnQuit);
}

void GameRaceScreen::OnDestroy() {
  if (quitButton) quitButton->onClick -= eng::Bind(this, &GameRaceScreen::OnQuit);
}

void GameRaceScreen::OnQuit() {
  CoreController* core = CoreOf(appController);
  // A press outside the running race, such as after it has ended, is dropped.
  if (!core || core->GameStateMachine.CurrentState() != &core->GS_STARTED) return;
  appController->QuitAfterInterstitial();
}

void GameRaceScreen::Update() {
  CoreController* core = CoreOf(appController);
  Player* player = core ? core->CurrentPlayer() : nullptr;
  PlayerMovement* m = player ? player->playerMovement.get() : nullptr;
  if (!m) return;
  const int32_t distance = m->GetPositionZ();
  if (distanceText && distance != shownDistance_) {
    shownDistance_ = distance;
    distanceText->text = std::to_string(distance < 0 ? 0 : distance) + " m";
  }
  // Fuel is compared in whole tenths: 12.34 becomes 123 and shows as FUEL 12.3, and the text stays
  // until a tenth changes.
  const int32_t fuel = static_cast<int32_t>(m->currentFuel() * 10.0f);
  if (fuelText && fuel != shownFuel_) {
    shownFuel_ = fuel;
    fuelText->text = "FUEL " + std::to_string(fuel / 10) + "." + std::to_string(fuel % 10);
  }
}

void GameEndScreen::Awake() {
  if (collectButton) collectButton->onClick += eng::Bind(this, &GameEndScreen::OnCollect);
}

void GameEndScreen::OnDestroy() {
  if (collectButton) collectButton->onClick -= eng::Bind(this, &GameEndScreen::OnCollect);
}

void GameEndScreen::Show() {
  collected_ = false;
  if (titleText) titleText->text = title;
  CoreController* core = CoreOf(appController);
  Player* player = core ? core->CurrentPlayer() : nullptr;
  if (rewardText) {
    // With no player the reward stays blank instead of showing the last race's pay.
    rewardText->text.clear();
    if (player) rewardText->text.append("+").append(std::to_string(player->GetCurrencyGameOver())).append(" coins");
  }
  UIMenu::Show();
}

void GameEndScreen::OnCollect() {
  if (collected_ || !appController) return;
  // Raised before the payment, so a second press pays nothing; the next Show lowers it again.
  collected_ = true;
  if (CoreController* core = CoreOf(appController)) core->WinCurrencyDistance();
  appController->QuitAfterInterstitial();
}

void RegisterGameMenus() {
  eng::ComponentRegistry::Register<GameMainMenu>();
  eng::ComponentRegistry::Register<GameRaceScreen>();
  eng::ComponentRegistry::Register<GameEndScreen>();
}
