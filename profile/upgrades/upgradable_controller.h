#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "profile/saved_data/fwd.h"
#include "profile/saved_data/saved_data_tu.h"
#include "profile/saved_data/saved_data_tu_type.h"
#include "profile/upgrades/levels_handler.h"
#include "profile/upgrades/upgradable_def.h"
#include "profile/upgrades/upgradable_with_skin.h"
#include "profile/zindle/i_zindle.h"
#include "toolkit/random/seeded_random.h"

// Buys levels of statistics with coins, and offers some of the fixed ones for free (against a
// rewarded video) when they cannot be afforded, after a delay on the game clock.
class UpgradableController : public eng::Behaviour {
 public:
  eng::ObjectRef<UpgradableDef> def;
  eng::ObjectRef<SavedDataController> savedDataController;

  // Draws of the free offers. Seeded at creation from the world's generator (so --seed fixes
  // them); tests may reseed it.
  Ovix::MoxaToolkit::SeededRandom random{0};
  eng::Event<> onFreeItemsUpdated;
  eng::Event<> onUpgradesChanged;
  std::vector<SavedDataTUType> currentFreeUpgrades;
  float delayRefreshUpgrade = -1.0f;  // game time the offer timer started; -1: stopped
  // The ad door; null means MetaZindle's instance. Tests put their own here.
  IZindle* zindle = nullptr;

  // Null before Setup(). The same object for the controller's whole life, so components may
  // keep it and stay subscribed across a data reset.
  LevelsHandler* CurrentLevelsHandler() const { return levelsHandler_.get(); }
  UpgradableDef* GetDef() const { return def.get(); }

  // Builds the fixed handlers and reads the saved levels. At start-up and after a data reset.
  void Setup();
  // Installs a level's own statistics and reads their saved levels.
  void SetupSkinLevel(const UpgradableWithSkin* currentSkin);
  void UpdateCurrentLevelsHandler();

  bool IsAtMax(const BaseLevelStatHandler& level) const;
  SavedDataTU GetLevelCost(const BaseLevelStatHandler& level) const;
  bool CanUpgrade(const BaseLevelStatHandler& level) const;
  bool IsUpgradeFree(const SavedDataTUType& item) const;
  // Pays with coins, or with a rewarded video when the statistic is offered for free;
  // callback gets whether it was bought (for a free offer: whether the video was completed).
  void TryUpgrade(const SavedDataTUType& type, const std::function<void(bool)>& callback);
  // Only checks that the statistic is on offer.
  void UpgradeFree(const SavedDataTUType& type);
  // Writes the saved level (and the file); the handlers keep their value until refreshed.
  void SetLevel(const SavedDataTUType& levelType, int32_t level);
  // Every frame: keeps the offers up to date and draws new ones when due. Allocates nothing.
  void UpdateFreeUpgrade(int64_t playerLevel);
  void ResetDelayRefreshUpgrade();

  void Awake() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("def", def);
    v("savedDataController", savedDataController);
  }

 private:
  bool Upgrade(const SavedDataTUType& type, bool free);
  bool CanItemBeFree(const BaseLevelStatHandler& h) const;
  void DrawFreeUpgrade();
  IZindle* Zindle() const;
  SavedDataInventory* Inventory() const;

  std::unique_ptr<LevelsHandler> levelsHandler_;
};
