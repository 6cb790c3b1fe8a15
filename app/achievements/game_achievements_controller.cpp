/*
 * Turns game events and the saved record into achievement progress. Race events add to running
 * counts, while vehicles owned and level reached are recomputed from the record and set as
 * absolute values. ListenToEvents repairs the stored progress, subscribes and syncs once, and
 * Unsubscribe takes the handlers off again. Saving progress announces a record update that leads
 * back into SyncFromRecord, and syncing_ breaks that loop.
 */
#include "app/achievements/game_achievements_controller.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "race/characters/player.h"
#include "rider/movement/player_movement.h"

using Ovix::MoxaToolkit::Achievements::AchievementBounds;
using Ovix::MoxaToolkit::Achievements::AchievementsData;
using Ovix::MoxaToolkit::Achievements::AchievementState;

namespace {
struct TrackerSlot {
  eng::ObjectRef<GameAchievementsController> instance;
};

// Clamps before narrowing, so -5 becomes 0 and 3000000000 becomes 2147483647 instead of wrapping.
int32_t ToCount(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}
}  // namespace

// Null without a current world, and also until a controller has run Awake in it.
GameAchievementsController* GameAchievementsController::Instance() {
  eng::World* w = eng::World::Current();
  return w ? w->Service<TrackerSlot>().instance.get() : nullptr;
}

void GameAchievementsController::Awake() {
  auto& slot = eng::World::Get().Service<TrackerSlot>();
  // The first controller to wake in a world takes the slot; a later one leaves it alone while it
  // is filled.
  if (!slot.instance) slot.instance.Reset(this);
}

AchievementsData& GameAchievementsController::GetAchievementsData() {
  SavedDataController* s = savedDataController.get();
  // Without a saved data controller, progress is kept in this object's own fallback_ and
  // SaveAchievementsData writes nothing.
  return s ? s->SavedData().achievements : fallback_;
}

void GameAchievementsController::SaveAchievementsData() {
  SavedDataController* s = savedDataController.get();
  if (!s) return;
  // The save announces itself; that is no news for the record's counts.
  const bool was = syncing_;
  syncing_ = true;
  s->SaveData();
  // Puts back the earlier value instead of false, because a save made during SyncFromRecord must
  // leave the flag set for the rest of that sync.
  syncing_ = was;
}

int32_t GameAchievementsController::Progress(const GameAchievementDef& def) {
  const AchievementState* s = GetState(def, false);
  // An achievement with no stored state yet counts as 0.
  return s ? s->progress : 0;
}

int32_t GameAchievementsController::OwnedVehicles(const SavedData& data) {
  int32_t n = 0;
  for (const auto& skin : data.playerSkins.customizablesList)
    if (skin.unlocked) ++n;
  return n;
}

// Passes each defined id with its target to the sanitizer, which corrects the stored data and
// describes what it changed. Only when there are such notes is one combined warning logged and the
// record saved.
void GameAchievementsController::RepairProgress() {
  const GameAchievementsDef* def = definition.get();
  if (!def) return;
  std::vector<AchievementBounds> bounds;
  bounds.reserve(def->achievements.size());
  for (const GameAchievementDef& a : def->achievements) bounds.push_back({a.id, a.targetCount});
  std::vector<std::string> notes;
  SanitizeAchievementsData(GetAchievementsData(), bounds, notes);
  if (notes.empty()) return;
  std::string text = "Saved achievement progress repaired:";
  for (const std::string& n : notes) text += "\n  " + n;
  eng::Debug::LogWarning(text, this);
  SaveAchievementsData();
}

void GameAchievementsController::ListenToEvents() {
  // Comes before the handlers and the first sync, so that new counts build on repaired values.
  RepairProgress();
  if (CoreController* core = coreGame.get()) {
    core->onGameStarted.Add(eng::Bind(this, &GameAchievementsController::OnGameStarted));
    core->onGameWon.Add(eng::Bind(this, &GameAchievementsController::OnGameWon));
    core->onGameOver.Add(eng::Bind(this, &GameAchievementsController::OnGameOver));
  }
  if (AppInventoryController* inv = appInventoryController.get())
    inv->onWinCurrencies.Add(eng::Bind(this, &GameAchievementsController::OnWinCurrencies));
  if (AppController* app = appController.get()) {
    app->onLevelCleared.Add(eng::Bind(this, &GameAchievementsController::SyncFromRecord));
    app->onLevelChanged.Add(eng::Bind(this, &GameAchievementsController::SyncFromRecord));
  }
  if (SavedDataController* s = savedDataController.get())
    s->onStoredPlayerDataUpdated.Add(eng::Bind(this, &GameAchievementsController::OnRecordUpdated));
  listening_ = true;
  // Catches up with whatever the record already held before the handlers were added.
  SyncFromRecord();
}

void GameAchievementsController::Unsubscribe() {
  // Makes a repeated call harmless, and does nothing if ListenToEvents never ran.
  if (!listening_) return;
  listening_ = false;
  if (CoreController* core = coreGame.get()) {
    core->onGameStarted.Remove(eng::Bind(this, &GameAchievementsController::OnGameStarted));
    core->onGameWon.Remove(eng::Bind(this, &GameAchievementsController::OnGameWon));
    core->onGameOver.Remove(eng::Bind(this, &GameAchievementsController::OnGameOver));
  }
  if (AppInventoryController* inv = appInventoryController.get())
    inv->onWinCurrencies.Remove(eng::Bind(this, &GameAchievementsController::OnWinCurrencies));
  if (AppController* app = appController.get()) {
    app->onLevelCleared.Remove(eng::Bind(this, &GameAchievementsController::SyncFromRecord));
    app->onLevelChanged.Remove(eng::Bind(this, &GameAchievementsController::SyncFromRecord));
  }
  if (SavedDataController* s = savedDataController.get())
    s->onStoredPlayerDataUpdated.Remove(eng::Bind(this, &GameAchievementsController::OnRecordUpdated));
  // This handler was added by OnGameStarted, not ListenToEvents, so it is removed from the
  // movement remembered there.
  if (PlayerMovement* m = movement_.get())
    m->onTriggetActionOnGround.Remove(eng::Bind(this, &GameAchievementsController::OnLanding));
}

void GameAchievementsController::OnDestroy() { Unsubscribe(); }

// Calls SetType at most once, and only if some unfinished achievement of the type would change.
// With target 5, stored progress 3 and value 7, the capped value 5 differs from 3, so the type is
// set; at progress 5 the achievement is skipped, even if the value later drops.
void GameAchievementsController::SetTypeIfChanged(GameAchievementCondition type, int64_t value) {
  const GameAchievementsDef* def = definition.get();
  if (!def) return;
  const int32_t v = ToCount(value);
  for (const GameAchievementDef& a : def->achievements) {
    if (a.conditionType != type) continue;
    const int32_t p = Progress(a);
    if (p < a.targetCount && p != std::min(v, a.targetCount)) {
      SetType(type, v);
      return;
    }
  }
}

void GameAchievementsController::SyncFromRecord() {
  SavedDataController* s = savedDataController.get();
  // A nested call, set off by the save this sync may cause, ends here.
  if (!s || syncing_) return;
  syncing_ = true;
  const SavedData& d = s->SavedData();
  SetTypeIfChanged(GameAchievementCondition::VEHICLES_OWNED, OwnedVehicles(d));
  // The stored level index starts at 0, so index 4 is reported as level 5.
  SetTypeIfChanged(GameAchievementCondition::LEVEL_REACHED, d.inventory.GetCount(SavedDataTUType::LEVEL_IDX) + 1);
  syncing_ = false;
}

void GameAchievementsController::OnRecordUpdated() { SyncFromRecord(); }

void GameAchievementsController::OnGameStarted() {
  // The player's movement can differ from race to race, so the handler moves from the old one to
  // the new. If the same movement is used again, removing first keeps a landing from counting
  // twice.
  if (PlayerMovement* old = movement_.get())
    old->onTriggetActionOnGround.Remove(eng::Bind(this, &GameAchievementsController::OnLanding));
  movement_.Reset(nullptr);
  const CoreController* core = coreGame.get();
  const Player* player = core ? core->CurrentPlayer() : nullptr;
  if (PlayerMovement* m = player ? player->playerMovement.get() : nullptr) {
    m->onTriggetActionOnGround.Add(eng::Bind(this, &GameAchievementsController::OnLanding));
    movement_.Reset(m);
  }
}

void GameAchievementsController::OnLanding(const std::string& result, bool) {
  // Only the exact text "Perfect" counts; the second argument is ignored.
  if (result == "Perfect") IncrementType(GameAchievementCondition::PERFECT_LANDINGS, 1);
}

void GameAchievementsController::AddRaceDistance() {
  const CoreController* core = coreGame.get();
  const Player* player = core ? core->CurrentPlayer() : nullptr;
  const PlayerMovement* m = player ? player->playerMovement.get() : nullptr;
  // Uses the rider's forward position when the race ends as the distance, and adds nothing if
  // there is no player or the position is not above zero.
  if (m && m->positionZ() > 0) IncrementType(GameAchievementCondition::DISTANCE, m->positionZ());
}

void GameAchievementsController::OnGameWon() {
  IncrementType(GameAchievementCondition::RACES_WON, 1);
  AddRaceDistance();
}

// A lost race still adds its distance, but no win.
void GameAchievementsController::OnGameOver() { AddRaceDistance(); }

void GameAchievementsController::OnWinCurrencies(int32_t count, eng::GameObject*) {
  // Zero or negative amounts are ignored, so the coin total can't shrink here.
  if (count > 0) IncrementType(GameAchievementCondition::COINS_EARNED, count);
}
