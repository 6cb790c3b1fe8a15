/*
 * Runs the game around a race. Awake wires the match events and sets up the meta controllers,
 * Start reads the level from the saved record and prepares it, and the end-of-race handlers write
 * results back and save. Quit is the shared way back to the menu: restart, the debug level-up and
 * a cohort change go through it. The record's LEVEL_IDX is the highest level reached, while
 * selectedPlayerLevel is the one prepared and may differ after SetLevel.
 */
#include "app/controller/app_controller.h"

#include <algorithm>
#include <limits>

#include "app/controller/version_data.h"
#include "defs/core_def.h"
#include "defs/level_def.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/prefs.h"
#include "match/core_controller.h"
#include "match/stars_manager.h"
#include "profile/saved_data/saved_data.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/saved_data/saved_data_inventory.h"
#include "profile/upgrades/upgradable_with_skin.h"
#include "profile/zindle/meta_zindle.h"
#include "race/characters/player.h"
#include "race/yields/score_controller.h"
#include "rider/movement/player_movement.h"
#include "toolkit/abtests/ab_features_controller.h"

// The field wins over the shared instance; the result can still be null, so callers check it.
IZindle* AppController::Zindle() const { return zindle ? zindle : MetaZindle::Instance(); }
// The cast gives null both for an empty field and for a component without the interface, so
// callers need a single check. The next two work the same way.
IIdleController* AppController::Idle() const { return dynamic_cast<IIdleController*>(idleController.get()); }
ITutoController* AppController::Tuto() const { return dynamic_cast<ITutoController*>(tutoController.get()); }
ILeaderboardController* AppController::Leaderboard() const {
  return dynamic_cast<ILeaderboardController*>(leaderboardController.get());
}

void AppController::Save() {
  if (SavedDataController* s = savedDataController.get()) s->SaveData();
}

void AppController::Awake() {
  eng::Application::set_targetFrameRate(60);
  // Transforms written by code reach the physics engine at its next step, never in between:
  // there is no automatic synchronisation to switch off.
  if (CoreController* core = coreGame.get()) {
    core->onGameOver.Add(eng::Bind(this, &AppController::OnGameOver));
    core->onGameWon.Add(eng::Bind(this, &AppController::OnGameEnded));
    if (AppInventoryController* inv = appInventoryController.get())
      core->currenciesController.onWinCurrencies.Add(eng::Bind(inv, &AppInventoryController::OnWinCurrency));
  }
  if (UpgradableController* up = upgradableController.get()) up->Setup();
  if (IIdleController* idle = Idle()) idle->InitIdle();
  if (ILeaderboardController* board = Leaderboard()) board->Setup(savedDataController.get(), metaDef.get());
  if (ITutoController* tuto = Tuto()) tuto->Setup(this);
  if (CoreController* core = coreGame.get()) core->onWarmup.Add(eng::Bind(this, &AppController::OnWarmup));
  // Closed during the tutorial last time: start again from nothing. Start prepares the level.
  if (ITutoController* tuto = Tuto(); tuto && tuto->NeedsDataReset()) ResetData(false);
}

// Removes the same object and method pairs that Awake added. A subscription added there needs its
// counterpart here, or the event keeps a handler to a destroyed object.
void AppController::OnDestroy() {
  if (CoreController* core = coreGame.get()) {
    core->onGameOver.Remove(eng::Bind(this, &AppController::OnGameOver));
    core->onGameWon.Remove(eng::Bind(this, &AppController::OnGameEnded));
    core->onWarmup.Remove(eng::Bind(this, &AppController::OnWarmup));
    if (AppInventoryController* inv = appInventoryController.get())
      core->currenciesController.onWinCurrencies.Remove(eng::Bind(inv, &AppInventoryController::OnWinCurrency));
  }
}

void AppController::Start() {
  // Must come first: both SetupSkinLevel and the warm-up inside Quit work from
  // selectedPlayerLevel.
  selectedPlayerLevel = GetPlayerLevel();
  SetupSkinLevel();
  if (MetaZindle* z = MetaZindle::Instance()) z->SetBuildVersion(VersionUtils::GetVersionData()->GetVersionName());
  Quit();
}

// Carries out requests that were only flagged, such as those from the debug panel. With both flags
// set, Quit runs first, then Restart quits again and starts the race.
void AppController::Update() {
  if (needQuit) {
    Quit();
    needQuit = false;
  }
  if (needRestart) {
    Restart();
    needRestart = false;
  }
  if (UpgradableController* up = upgradableController.get()) up->UpdateFreeUpgrade(GetPlayerLevel());
}

void AppController::OnWarmup() {
  if (ITutoController* tuto = Tuto()) tuto->CheckStart();
}

int64_t AppController::GetPlayerLevel() {
  SavedDataController* s = savedDataController.get();
  return s ? s->SavedData().inventory.GetCount(SavedDataTUType::LEVEL_IDX) : 0;
}

int64_t AppController::GetBestScore() {
  SavedDataController* s = savedDataController.get();
  return s ? s->SavedData().bestScoreDist : 0;
}

int32_t AppController::GetLevelsStarsCount(int32_t levelIdx) {
  SavedDataController* s = savedDataController.get();
  // The negative check has to precede the cast to size_t below, which would turn -1 into a huge
  // index. Levels past the end of the list have no stored result and count as 0 stars.
  if (!s || levelIdx < 0) return 0;
  const auto& levels = s->SavedData().levelsData;
  return static_cast<size_t>(levelIdx) < levels.size() ? levels[static_cast<size_t>(levelIdx)].starsCount : 0;
}

// The factory is asked again at each call until it returns a controller, which is then kept.
// Without a factory the result is null.
IPlayerSkinController* AppController::PlayerSkinController() {
  if (!playerSkinController_ && playerSkinControllerFactory) playerSkinController_ = playerSkinControllerFactory(*this);
  return playerSkinController_.get();
}

// Listeners hear of the exit before anything is prepared, and the current skin is applied before
// the match warms up with the selected level and the best distance.
void AppController::Quit() {
  onGameExited.Invoke();
  if (IPlayerSkinController* skins = PlayerSkinController()) skins->ApplyCurrent();
  if (CoreController* core = coreGame.get()) {
    core->Prewarmup();
    core->Warmup(selectedPlayerLevel, GetBestScore());
  }
}

void AppController::QuitAfterInterstitial() {
  IZindle* z = Zindle();
  if (!z) {
    Quit();
    return;
  }
  // The ad may complete after this controller is destroyed, so the callback holds an object
  // reference and checks it instead of capturing the raw pointer.
  eng::ObjectRef<AppController> self(this);
  z->ShowInterstitial([self] {
    if (self) self->Quit();
  });
}

void AppController::Go(int64_t) {
  if (CoreController* core = coreGame.get()) core->Go();
}

void AppController::Restart() {
  Quit();
  if (CoreController* core = coreGame.get()) core->Go();
}

// Only the prepared level changes, not the record. Winning it advances the player only if it is
// also the highest level reached.
void AppController::SetLevel(int64_t level) {
  selectedPlayerLevel = level;
  if (CoreController* core = coreGame.get()) core->Warmup(level, GetBestScore());
}

// Takes the rider's z position as the distance and keeps the larger value: a run of 300 after a
// best of 450 leaves 450.
void AppController::RegisterBestDistance() {
  SavedDataController* s = savedDataController.get();
  const CoreController* core = coreGame.get();
  const Player* player = core ? core->CurrentPlayer() : nullptr;
  const PlayerMovement* movement = player ? player->playerMovement.get() : nullptr;
  if (!s || !movement) return;
  const auto distance = movement->positionZ();
  if (distance > s->SavedData().bestScoreDist) s->SavedData().bestScoreDist = distance;
}

void AppController::OnGameOver() {
  RegisterBestDistance();
  Save();
}

void AppController::RegisterLevelStars() {
  SavedDataController* s = savedDataController.get();
  const CoreController* core = coreGame.get();
  if (!s || !core || core->CurrentLevelIdx() < 0) return;
  const int64_t score = core->scoreController ? core->scoreController->Score() : 0;
  const int32_t stars = core->starsManager ? core->starsManager->GetStarsCount(score) : 0;
  auto& levels = s->SavedData().levelsData;
  const auto idx = static_cast<size_t>(core->CurrentLevelIdx());
  // Levels can be won without stored entries before them. Winning index 3 with one entry stored
  // grows the list to 4, with default entries at 1 and 2.
  if (levels.size() <= idx) levels.resize(idx + 1);
  // Stars and score are kept at their best separately, so they may come from different runs.
  levels[idx].starsCount = std::max(levels[idx].starsCount, stars);
  levels[idx].score = std::max(levels[idx].score, score);
}

// Handles a win. The stars go to the level the match reports as current, whether or not the player
// advances, and the record is saved before onLevelCleared is raised.
void AppController::OnGameEnded() {
  RegisterBestDistance();
  RegisterLevelStars();
  // Advances only when the highest level was won: with 5 reached, winning 5 stores 6, while
  // replaying 2 leaves 5. The best distance belongs to the level being left, so it returns to 0.
  if (SavedDataController* s = savedDataController.get(); s && selectedPlayerLevel == GetPlayerLevel()) {
    SavedData& d = s->SavedData();
    d.bestScoreDist = 0;
    d.inventory.AddReward(SavedDataTUType::LEVEL_IDX, 1);
    ++selectedPlayerLevel;
    // Runs after the increment so that it resets the upgrades of the new level's skin set.
    ResetSkinUpgrades();
  }
  Save();
  onLevelCleared.Invoke();
}

// Returns null when a link on the way is missing, or when the level's upgrade asset is not an
// UpgradableWithSkin.
const UpgradableWithSkin* AppController::SkinSetOf(int64_t level) const {
  const CoreController* core = coreGame.get();
  const CoreDef* def = core ? core->def.get() : nullptr;
  const LevelDef* levelDef = def ? def->GetLevel(level) : nullptr;
  return levelDef ? dynamic_cast<const UpgradableWithSkin*>(levelDef->upgradePerSkin.get()) : nullptr;
}

void AppController::SetupSkinLevel() {
  if (UpgradableController* up = upgradableController.get()) up->SetupSkinLevel(SkinSetOf(selectedPlayerLevel));
}

// Sets each stat of the selected level's set back to 0, then hands the set over again. A level
// without a set skips the loop and passes null to SetupSkinLevel.
void AppController::ResetSkinUpgrades() {
  UpgradableController* up = upgradableController.get();
  if (!up) return;
  if (const UpgradableWithSkin* set = SkinSetOf(selectedPlayerLevel)) {
    for (const auto& stat : set->listStats)
      if (stat) up->SetLevel(stat->Type(), 0);
  }
  SetupSkinLevel();
}

void AppController::DebugNextLevel() {
  if (SavedDataController* s = savedDataController.get())
    s->SavedData().inventory.AddReward(SavedDataTUType::LEVEL_IDX, 1);
  selectedPlayerLevel = GetPlayerLevel();
  ResetSkinUpgrades();
  Save();
  // Raised once the record is saved and before Quit prepares the new level.
  onLevelChanged.Invoke();
  Quit();
}

// The stores are cleared first and everything derived from them is set up afterwards, so the order
// matters: the level must be read after the record is reset. Awake passes false because Start
// calls Quit anyway; other callers normally let it quit here.
void AppController::ResetData(bool needsQuit) {
  if (IZindle* z = Zindle()) z->SetPlayerCohort(std::nullopt);
  // The switches cached for the forgotten cohort would outlive it.
  if (auto* features = Ovix::MoxaToolkit::ABTests::ABFeaturesController::Instance()) features->ClearCache();
  eng::Prefs::DeleteAll();
  if (SavedDataController* s = savedDataController.get()) s->ResetData();
  if (ITutoController* tuto = Tuto()) tuto->Reset();
  if (IPlayerSkinController* skins = PlayerSkinController()) {
    skins->ForceSkin(nullptr);
    skins->SetDefault();
    skins->ApplyCurrent();
  }
  if (UpgradableController* up = upgradableController.get()) up->Setup();
  selectedPlayerLevel = GetPlayerLevel();
  SetupSkinLevel();
  if (AppInventoryController* inv = appInventoryController.get()) inv->NotifyUpdate();
  onLevelChanged.Invoke();
  onCohortChanged.Invoke();
  if (IIdleController* idle = Idle()) idle->InitIdle();
  if (needsQuit) Quit();
}

void AppController::SetPlayerCohort(const std::optional<std::string>& cohort) {
  if (IZindle* z = Zindle()) z->SetPlayerCohort(cohort);
  // Cleared after the cohort is set and before the event, so listeners don't read switches cached
  // for the previous cohort.
  if (auto* features = Ovix::MoxaToolkit::ABTests::ABFeaturesController::Instance()) features->ClearCache();
  onCohortChanged.Invoke();
  Quit();
}
