/*
 * Sells levels of statistics and runs the free offers. Setup or SetupSkinLevel creates the one
 * LevelsHandler, which is refreshed from the saved inventory; purchases change the inventory first
 * and then refresh it, so the handlers only mirror saved counts. UpdateFreeUpgrade is driven from
 * outside with the player level and works as a small state machine on delayRefreshUpgrade: a save
 * or purchase starts the timer, and a draw, or finding everything affordable, stops it.
 */
#include "profile/upgrades/upgradable_controller.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/zindle/meta_zindle.h"
#include "toolkit/random/moxa_random.h"

void UpgradableController::Awake() {
  random = Ovix::MoxaToolkit::SeededRandom(Ovix::MoxaToolkit::MoxaRandom::Generator().Next());
}

void UpgradableController::OnDestroy() {
  if (SavedDataController* s = savedDataController.get())
    s->onStoredPlayerDataUpdated.Remove(eng::Bind(this, &UpgradableController::ResetDelayRefreshUpgrade));
}

IZindle* UpgradableController::Zindle() const { return zindle ? zindle : MetaZindle::Instance(); }

SavedDataInventory* UpgradableController::Inventory() const {
  SavedDataController* s = savedDataController.get();
  return s ? &s->SavedData().inventory : nullptr;
}

void UpgradableController::Setup() {
  if (!def) eng::Debug::LogError("UpgradableController has no upgrade definition (def)", this);
  // An existing handler is rebuilt in place, because scene components hold subscriptions to that
  // very object.
  if (levelsHandler_)
    levelsHandler_->Rebuild(def.get());
  else
    levelsHandler_ = std::make_unique<LevelsHandler>(def.get());
  if (SavedDataController* s = savedDataController.get()) {
    const auto reset = eng::Bind(this, &UpgradableController::ResetDelayRefreshUpgrade);
    // Removing first keeps a single subscription however often this runs.
    s->onStoredPlayerDataUpdated.Remove(reset);  // Setup runs again after a data reset
    s->onStoredPlayerDataUpdated.Add(reset);
  }
  UpdateCurrentLevelsHandler();
}

void UpgradableController::SetupSkinLevel(const UpgradableWithSkin* currentSkin) {
  if (!levelsHandler_) levelsHandler_ = std::make_unique<LevelsHandler>(def.get());
  levelsHandler_->SetCurrentSkin(currentSkin);
  UpdateCurrentLevelsHandler();
}

void UpgradableController::UpdateCurrentLevelsHandler() {
  SavedDataInventory* inventory = Inventory();
  if (levelsHandler_ && inventory) levelsHandler_->RefreshAll(def.get(), *inventory);
}

bool UpgradableController::IsAtMax(const BaseLevelStatHandler& level) const {
  const UpgradableStat* stat = level.levelsDef.get();
  // Level indexes start at 0, so with maxLevel 5 the last one is 4. A negative maxLevel has no
  // end.
  return stat && stat->maxLevel >= 0 && level.levelIdx >= stat->maxLevel - 1;
}

SavedDataTU UpgradableController::GetLevelCost(const BaseLevelStatHandler& level) const {
  const UpgradableStat* stat = level.levelsDef.get();
  return SavedDataTU(SavedDataTUType::CURRENCY, stat ? stat->GetCostForLevel(level.levelIdx) : 0);
}

bool UpgradableController::CanUpgrade(const BaseLevelStatHandler& level) const {
  const SavedDataInventory* inventory = Inventory();
  return !IsAtMax(level) && inventory && inventory->HasCost(GetLevelCost(level));
}

bool UpgradableController::IsUpgradeFree(const SavedDataTUType& item) const {
  return std::find(currentFreeUpgrades.begin(), currentFreeUpgrades.end(), item) != currentFreeUpgrades.end();
}

// An offer makes sense only for a statistic that is out of reach for lack of coins, not for one
// that is finished.
bool UpgradableController::CanItemBeFree(const BaseLevelStatHandler& h) const { return !CanUpgrade(h) && !IsAtMax(h); }

void UpgradableController::TryUpgrade(const SavedDataTUType& type, const std::function<void(bool)>& callback) {
  if (IsUpgradeFree(type)) {
    IZindle* z = Zindle();
    if (!z) {
      if (callback) callback(false);
      return;
    }
    // The video may end after this component is destroyed. The handle then reads null and the
    // upgrade is skipped, while the callback still runs.
    eng::ObjectRef<UpgradableController> self(this);
    z->ShowRewardedVideo([self, type, callback](bool completed) {
      if (completed && self) self->Upgrade(type, true);
      if (callback) callback(completed);
    });
    return;
  }
  const bool ok = Upgrade(type, false);
  if (callback) callback(ok);
}

bool UpgradableController::Upgrade(const SavedDataTUType& type, bool free) {
  BaseLevelStatHandler* h = levelsHandler_ ? levelsHandler_->GetLevel(type) : nullptr;
  SavedDataInventory* inventory = Inventory();
  if (!h || !inventory) return false;
  // A free offer never takes a statistic past its last level either.
  if (free ? IsAtMax(*h) : !CanUpgrade(*h)) return false;
  const SavedDataTUType upgraded = h->type;  // the handler moves when the set is refreshed
  if (free)
    currentFreeUpgrades.clear();
  else
    inventory->PayCost(GetLevelCost(*h));
  // The price was read before this line because it depends on the index being left: from index 0
  // with costs {50, 100}, 50 is paid, not 100.
  inventory->AddReward(upgraded, 1);
  ResetDelayRefreshUpgrade();
  // Listeners of onUpgradesChanged must find the new levels, so the handlers are refreshed before
  // the event.
  UpdateCurrentLevelsHandler();
  onUpgradesChanged.Invoke();
  savedDataController->SaveData();
  return true;
}

void UpgradableController::UpgradeFree(const SavedDataTUType& type) {
  if (!IsUpgradeFree(type)) eng::Debug::LogError("Trying to upgrade for free whereas not current free upgrade", this);
}

void UpgradableController::SetLevel(const SavedDataTUType& levelType, int32_t level) {
  SavedDataController* s = savedDataController.get();
  if (!s) return;
  s->SavedData().inventory.SetCount(levelType, level);
  s->SaveData();
}

void UpgradableController::ResetDelayRefreshUpgrade() { delayRefreshUpgrade = eng::Time::time(); }

void UpgradableController::UpdateFreeUpgrade(int64_t playerLevel) {
  // While the timer is stopped, offers are neither drawn nor revoked; existing ones stay until it
  // is restarted.
  if (delayRefreshUpgrade == -1.0f) return;
  const UpgradableDef* d = def.get();
  if (!d || !levelsHandler_) return;
  if (playerLevel < d->freeUpgradeMinPlayerLevel) return;

  bool allAffordable = true;
  // Only the first FixedCount() handlers take part, so the statistics of a skin level are never
  // offered.
  const size_t fixed = levelsHandler_->FixedCount();
  for (size_t i = 0; i < fixed; ++i) {
    const BaseLevelStatHandler& h = levelsHandler_->allLevelsHandlers[i];
    const bool affordable = CanUpgrade(h);
    allAffordable = allAffordable && affordable;
    if (IsUpgradeFree(h.type) && !CanItemBeFree(h)) {
      // One offer that no longer qualifies ends them all. The list is then empty, so the later
      // statistics in this pass don't match here again.
      currentFreeUpgrades.clear();
      onFreeItemsUpdated.Invoke();
    }
  }
  if (allAffordable) {
    delayRefreshUpgrade = -1.0f;
    if (!currentFreeUpgrades.empty()) {
      currentFreeUpgrades.clear();
      onFreeItemsUpdated.Invoke();
    }
    return;
  }
  // The affordability checks above run during the wait too, so offers can be revoked before the
  // next draw is due.
  if (eng::Time::time() - delayRefreshUpgrade <= d->freeUpgradeMinDelay) return;
  IZindle* z = Zindle();
  // The timer is left running here, so the draw happens on the first later call that finds a video
  // available.
  if (!z || !z->IsRewardedVideoAvailable()) return;
  delayRefreshUpgrade = -1.0f;
  DrawFreeUpgrade();
  onFreeItemsUpdated.Invoke();
}

void UpgradableController::DrawFreeUpgrade() {
  if (!currentFreeUpgrades.empty()) {
    bool allStillFree = true;
    for (const SavedDataTUType& t : currentFreeUpgrades) {
      const BaseLevelStatHandler* h = levelsHandler_->GetLevel(t);
      if (!h || !CanItemBeFree(*h)) allStillFree = false;
    }
    // Offers that all still qualify are kept as they are, without a new draw.
    if (allStillFree) return;
    currentFreeUpgrades.clear();
  }
  const UpgradableDef* d = def.get();
  const size_t fixed = levelsHandler_->FixedCount();
  for (size_t i = 0; i < fixed; ++i) {
    const BaseLevelStatHandler& h = levelsHandler_->allLevelsHandlers[i];
    // A skipped statistic uses no random number, so the sequence of draws depends on which
    // statistics are eligible as well as on the seed.
    if (h.levelIdx < d->freeUpgradeMinStatLevelIdx || IsUpgradeFree(h.type) || !CanItemBeFree(h)) continue;
    if (random.NextDouble() < d->chanceToGetFreeIncrementalUpgrade) currentFreeUpgrades.push_back(h.type);
  }
}
