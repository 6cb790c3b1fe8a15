#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controller/app_inventory_controller.h"
#include "app/controller/debug_function.h"
#include "app/controller/meta_controller_links.h"
#include "app/controller/meta_def.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "match/fwd.h"
#include "profile/saved_data/fwd.h"
#include "profile/upgrades/fwd.h"

class IZindle;
class UpgradableWithSkin;

// Ties the meta game to the race: wires the match's results to the saved record, sets up the
// meta controllers, always prepares the highest level reached, advances it after a win, and
// owns the data reset and the debug list.
class AppController : public eng::Behaviour {
 public:
  // Scene fields. The meta controllers are components implementing the interfaces of
  // meta_controller_links.h; an empty field or another component is skipped.
  eng::ObjectRef<eng::Behaviour> logsDisplay;
  eng::ObjectRef<CoreController> coreGame;
  eng::ObjectRef<SavedDataController> savedDataController;
  eng::ObjectRef<UpgradableController> upgradableController;
  eng::ObjectRef<eng::Behaviour> idleController;
  eng::ObjectRef<eng::Behaviour> leaderboardController;
  eng::ObjectRef<MetaDef> metaDef;
  eng::ObjectRef<AppInventoryController> appInventoryController;
  eng::ObjectRef<eng::Behaviour> tutoController;

  eng::Event<> onGameExited;
  eng::Event<> onLevelChanged;
  eng::Event<> onLevelCleared;
  eng::Event<> onCohortChanged;

  int64_t selectedPlayerLevel = 0;  // the level being played or prepared; not saved
  bool needQuit = false;            // carried out at the next frame (quit before restart)
  bool needRestart = false;

  // Makes the skin controller on first use (the customization module sets it); none: no skins.
  std::function<std::unique_ptr<IPlayerSkinController>(AppController&)> playerSkinControllerFactory;
  // The ad and A/B door; null means MetaZindle's instance. Tests put their own here.
  IZindle* zindle = nullptr;

  int64_t GetPlayerLevel();
  int64_t GetSelectedLevel() const { return selectedPlayerLevel; }
  int64_t GetBestScore();
  int32_t GetLevelsStarsCount(int32_t levelIdx);
  IPlayerSkinController* PlayerSkinController();

  // Leaves the race and prepares the selected level again behind the menu.
  void Quit();
  // The race screen's leave: an interstitial first, then Quit() when it completes.
  void QuitAfterInterstitial();
  // Starts the race prepared at warm-up; the argument is not used.
  void Go(int64_t level = 0);
  void Restart();
  // Prepares another level than the highest reached.
  void SetLevel(int64_t level);
  // Wipes the saved record and the key-value store and starts again from level 0.
  void ResetData(bool needsQuit = true);
  void DebugNextLevel();
  void SetPlayerCohort(const std::optional<std::string>& cohort);

  // The debug panel's entries, built on first read.
  const std::vector<DebugFunction>& debugFunctions();
  std::vector<DebugFunction> GetLevelDebugs();
  std::vector<DebugFunction> GetAmbianceDebugs();
  std::vector<DebugFunction> GetSkinDebugs();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("logsDisplay", logsDisplay);
    v("coreGame", coreGame);
    v("savedDataController", savedDataController);
    v("upgradableController", upgradableController);
    v("idleController", idleController);
    v("leaderboardController", leaderboardController);
    v("metaDef", metaDef);
    v("appInventoryController", appInventoryController);
    v("tutoController", tutoController);
  }

 private:
  void OnGameOver();
  void OnGameEnded();
  void OnWarmup();
  void RegisterBestDistance();
  // The stars and score of the level just won, kept at their best in its saved level data.
  void RegisterLevelStars();
  void ResetSkinUpgrades();
  void SetupSkinLevel();
  const UpgradableWithSkin* SkinSetOf(int64_t level) const;
  void Save();
  IZindle* Zindle() const;
  IIdleController* Idle() const;
  ITutoController* Tuto() const;
  ILeaderboardController* Leaderboard() const;

  std::unique_ptr<IPlayerSkinController> playerSkinController_;
  std::optional<std::vector<DebugFunction>> debugFunctions_;
};
