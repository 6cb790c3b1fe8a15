/*
 * Sells start boosts for coins and spends one when a race starts. Buying checks the unlock, the
 * stock limit and the price, then changes the saved inventory, which also holds the stock, so no
 * second count has to be kept in step. For the race, Start subscribes to the game-start event, the
 * event only sets a flag, and Update spends the boost once the started state is current.
 */
#include "app/sinks/start_boost_shop.h"

#include <algorithm>
#include <cstdint>

#include "match/core_controller.h"
#include "profile/saved_data/saved_data.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/upgrades/upgradable_controller.h"
#include "race/characters/player.h"

namespace {
// Kept in the inventory beside the coins, as a count of its own.
const SavedDataTUType kStock(SavedDataTUCategory::CURRENCY, "startBoost");
}  // namespace

SavedData* StartBoostShop::Record() const {
  const AppController* app = appController.get();
  SavedDataController* saved = app ? app->savedDataController.get() : nullptr;
  return saved ? &saved->SavedData() : nullptr;
}

bool StartBoostShop::IsUnlocked() const {
  const AppController* app = appController.get();
  const UpgradableController* up = app ? app->upgradableController.get() : nullptr;
  const LevelsHandler* levels = up ? up->CurrentLevelsHandler() : nullptr;
  // With no fixed statistic the loop below would check nothing and report the shop as unlocked.
  if (!levels || levels->FixedCount() == 0) return false;
  for (size_t i = 0; i < levels->FixedCount() && i < levels->allLevelsHandlers.size(); ++i)
    if (!up->IsAtMax(levels->allLevelsHandlers[i])) return false;
  return true;
}

int32_t StartBoostShop::Owned() const {
  const SavedData* d = Record();
  return d ? static_cast<int32_t>(std::clamp<int64_t>(d->inventory.GetCount(kStock), 0, INT32_MAX)) : 0;
}

bool StartBoostShop::CanBuy() const {
  const AppController* app = appController.get();
  const AppInventoryController* inv = app ? app->appInventoryController.get() : nullptr;
  return inv && IsUnlocked() && Owned() < maxOwned && inv->HasCost(SavedDataTU(SavedDataTUType::CURRENCY, price));
}

bool StartBoostShop::Buy() {
  if (!CanBuy()) return false;
  // CanBuy has already found appController and its inventory controller, so neither is tested
  // again.
  AppInventoryController* inv = appController->appInventoryController.get();
  SavedData* d = Record();
  // Added before paying because PayCost writes the record: that one write then holds both the
  // payment and the boost. A refused payment takes the boost back.
  d->inventory.AddReward(kStock, 1);
  if (!inv->PayCost(SavedDataTU(SavedDataTUType::CURRENCY, price))) {  // writes the record
    d->inventory.AddReward(kStock, -1);
    return false;
  }
  return true;
}

void StartBoostShop::Start() {
  AppController* app = appController.get();
  if (CoreController* core = app ? app->coreGame.get() : nullptr) {
    // Kept so that OnDestroy unsubscribes from the same controller, whatever appController refers
    // to by then.
    core_.Reset(core);
    core->onGameStarted += eng::Bind(this, &StartBoostShop::OnGameStarted);
  }
}

void StartBoostShop::OnDestroy() {
  if (CoreController* core = core_.get()) core->onGameStarted -= eng::Bind(this, &StartBoostShop::OnGameStarted);
}

// The rider may move only once the race state is entered, just after the start is announced:
// the boost is taken at the next frame.
void StartBoostShop::OnGameStarted() { boostDue_ = true; }

void StartBoostShop::Update() {
  if (!boostDue_) return;
  CoreController* core = core_.get();
  if (!core || core->GameStateMachine.CurrentState() != &core->GS_STARTED) {
    // Warm-up keeps the boost due for another frame; any other state drops it, so it cannot carry
    // over into a later race.
    boostDue_ = core && core->GameStateMachine.CurrentState() == &core->GS_WARMUP;
    return;
  }
  boostDue_ = false;
  SavedData* d = Record();
  Player* rider = core->CurrentPlayer();
  if (!d || Owned() <= 0 || !rider) return;
  d->inventory.AddReward(kStock, -1);
  rider->TakeBoost();
  // Record returned a record above, so both references on this path are set.
  appController->savedDataController->SaveData();
}
