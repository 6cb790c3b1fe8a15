#pragma once
#include <cstdint>
#include <string>

#include "app/achievements/game_achievements_def.h"
#include "app/controller/app_controller.h"
#include "app/controller/app_inventory_controller.h"
#include "engine/core/reflect_refs.h"
#include "match/core_controller.h"
#include "profile/saved_data/saved_data_controller.h"
#include "toolkit/achievements/achievements_controller_base.h"

class PlayerMovement;

// The game's tracker: listens to the match, the inventory front, the application and the saved
// record, and keeps its progress in the saved record's `achievements`. Progress read from the
// file is checked against the definitions once at start (unknown or repeated ids dropped,
// progress within 0..target), logged in one warning and saved.
class GameAchievementsController
    : public Ovix::MoxaToolkit::Achievements::AchievementsControllerBase<GameAchievementsDef, GameAchievementDef,
                                                                         GameAchievementCondition> {
 public:
  using Base = Ovix::MoxaToolkit::Achievements::AchievementsControllerBase<GameAchievementsDef, GameAchievementDef,
                                                                           GameAchievementCondition>;
  eng::ObjectRef<SavedDataController> savedDataController;
  eng::ObjectRef<CoreController> coreGame;
  eng::ObjectRef<AppController> appController;
  eng::ObjectRef<AppInventoryController> appInventoryController;

  template <class V>
  void Reflect(V& v) {
    Base::Reflect(v);
    v("savedDataController", savedDataController);
    v("coreGame", coreGame);
    v("appController", appController);
    v("appInventoryController", appInventoryController);
  }

  // The scene's tracker (the first one awake), or null.
  static GameAchievementsController* Instance();

  int32_t Progress(const GameAchievementDef& def);
  bool Done(const GameAchievementDef& def) { return Progress(def) >= def.targetCount; }
  static int32_t OwnedVehicles(const SavedData& data);

  void Awake() override;
  void OnDestroy() override;

 protected:
  Ovix::MoxaToolkit::Achievements::AchievementsData& GetAchievementsData() override;
  void SaveAchievementsData() override;
  void ListenToEvents() override;

 private:
  void Unsubscribe();
  void RepairProgress();
  // The conditions that mirror the record (vehicles, level): set only when they differ.
  void SyncFromRecord();
  void SetTypeIfChanged(GameAchievementCondition type, int64_t value);
  void OnGameStarted();
  void OnGameWon();
  void OnGameOver();
  void AddRaceDistance();
  void OnLanding(const std::string& result, bool good);
  void OnWinCurrencies(int32_t count, eng::GameObject* origin);
  void OnRecordUpdated();

  Ovix::MoxaToolkit::Achievements::AchievementsData fallback_;  // without a saved-data controller
  eng::ObjectRef<PlayerMovement> movement_;
  bool listening_ = false;
  bool syncing_ = false;
};
