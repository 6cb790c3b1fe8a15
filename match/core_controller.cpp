/*
 * Runs a race through a state machine: Awake binds the states' actions to methods here, and Update
 * advances the current state. Warmup chooses the level and seed, then entering GS_WARMUP clears
 * the last race, builds or resets the level and places the player. Go starts the race, and Win or
 * GameOver ends it, often called from events of the player and its movement. isNewLevel,
 * currentSeed and random carry Warmup's decisions into EnterWarmup, while warmupFailure_ tells Go
 * that the set-up broke off.
 */
#include "match/core_controller.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "ambiance/ambiance_controller.h"
#include "defs/i_piste_measure.h"
#include "defs/level_skin_set.h"
#include "engine/core/debug.h"
#include "engine/core/instantiate.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "match/stars_manager.h"
#include "race/camera/cam_controller.h"
#include "race/characters/ai.h"
#include "race/characters/character.h"
#include "race/characters/player.h"
#include "race/yields/best_score.h"
#include "race/yields/score_controller.h"
#include "rider/movement/player_movement.h"
#include "rider/skin/player_skin_def.h"
#include "toolkit/pooling/pooled_object.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/pooling/transform_extensions.h"
#include "toolkit/random/moxa_random.h"
#include "toolkit/random/random_extensions.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/static_decor.h"
#include "track/sections/section.h"
#include "track/sections/spawn_pos.h"

using Ovix::MoxaToolkit::MoxaRandom;
using Ovix::MoxaToolkit::RandomExtensions;
using Ovix::MoxaToolkit::SeededRandom;
using Ovix::MoxaToolkit::Pooling::TransformExtensions;

namespace {
// The first generator of the match. Drawn from the world's global generator, which follows the
// run's --seed (or the platform's entropy), so that a seeded run replays its levels.
int32_t FirstSeed() {
  if (eng::World::Current()) return MoxaRandom::Generator().Next();
  // The mask clears the sign bit, so the seed is never negative: 0xffffffff becomes 2147483647.
  return static_cast<int32_t>(std::random_device{}() & 0x7fffffff);
}
}  // namespace

CoreController::CoreController() : random(FirstSeed()) {}

Section* CoreController::CurrentSection() const { return levelBuilder ? levelBuilder->CurrentSection() : nullptr; }

void CoreController::Awake() {
  GS_WARMUP.startAction = [this] { EnterWarmup(); };
  GS_STARTED.startAction = [this] { EnterGame(); };
  GS_STARTED.updateAction = [this] { GameUpdate(); };
  GS_STARTED.getInputsListenerFunc = [this] { return GameGetInputsListener(); };
  GS_SECTION_ENDING.updateAction = [this] { UpdateSectionEnding(); };
  GS_SECTION_TRANSTION.startAction = [this] { EnterSectionTransition(); };
  GS_SECTION_TRANSTION.updateAction = [this] { UpdateSectionTransition(); };
  GS_WON.startAction = [this] { EnterWon(); };
  GS_GAME_OVER.startAction = [this] { EnterGameOver(); };
  if (def) currenciesController.Setup(def->currencies);
  // Gives a drawn seed before the first Warmup, whose replay branch keeps currentSeed as it is if
  // the level asked for equals the initial currentLevelIdx_.
  currentSeed = random.Next();
}

void CoreController::Update() { GameStateMachine.Update(); }

// --- Race set-up -------------------------------------------------------------------------

void CoreController::Cleanup(bool prewarmup) {
  if (scoreController) scoreController->Reset();
  currenciesController.Reset();
  ais_.clear();
  currentPlayer_.Reset();
  allCharacters_.clear();
  // A prewarm-up drops the scores and the references to the characters but leaves the objects and
  // the level standing.
  if (prewarmup) return;
  eng::Transform* cont = dynamicCont.get();
  if (!cont) return;
  // The old level goes too, as EnterWarmup generates another one right after.
  if (isNewLevel) {
    TransformExtensions::ClearChildren(*cont);
    return;
  }
  // Same level: everything but the built level goes.
  eng::Transform* levelRoot = levelBuilder ? levelBuilder->root() : nullptr;
  // The children are copied first, because releasing or destroying them can change the container's
  // own list while it is walked. The null check below skips a child that has gone in the meantime.
  std::vector<eng::ObjectRef<eng::GameObject>> children;
  for (auto& c : cont->children()) children.emplace_back(c.get());
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    eng::GameObject* child = it->get();
    if (!child || &child->transform() == levelRoot) continue;
    // A pool copy (an effect played at the end of the race) goes back to its pool whole, or
    // stays there when it already went back: destroying it would break the pool.
    if (auto* pooled = child->GetComponent<Ovix::MoxaToolkit::Pooling::PooledObject>();
        pooled && pooled->PoolId() >= 0) {
      if (pooled->Used()) Ovix::MoxaToolkit::Pooling::PoolsManager::ReleasePooledObject(pooled);
      continue;
    }
    TransformExtensions::ClearChildren(child->transform());
    eng::Destroy(child);
  }
}

void CoreController::Prewarmup() {
  Cleanup(true);
  GameStateMachine.SetState(&GS_PREWARMUP);
}

void CoreController::Warmup(int64_t levelIdx, int64_t bestScore) {
  if (!def) {
    eng::Debug::LogError("CoreController " + gameObject().name() + " has no def: cannot warm up", this);
    return;
  }
  // same compares level indices only, while isNewLevel decides whether the level is built again.
  // The same index still needs a build when the builder holds no sections, a rebuild was requested
  // or a debug seed is waiting.
  const bool same = levelIdx == currentLevelIdx_;
  isNewLevel = !same;
  if (!levelBuilder || levelBuilder->sectionInstances.empty()) isNewLevel = true;
  // Read before the seed is consumed below; once it is reset, this test would miss it and the old
  // layout would stay.
  if (rebuildOnNextWarmup || seedForNextWarmup) isNewLevel = true;
  rebuildOnNextWarmup = false;
  // A section under test (TestSection) is built for the next race, even on the same level.
  if (levelBuilder && !levelBuilder->debugForcedLevel.empty()) isNewLevel = true;
  if (!same && levelBuilder) levelBuilder->PrepareNewLevel();
  const LevelDef* level = def->GetLevel(levelIdx);
  if (!level) return;  // GetLevel logged why
  currentLevelIdx_ = levelIdx;
  currentLevelDef_ = level;
  bestScore_ = bestScore;

  const ProgressionDef* prog = def->GetProgression();
  // The first match wins: a one-shot debug seed, the level's forced seed, the seed of the last try
  // when replays are on, or a new draw. With replays on, a player who lost level 4 on seed 77 gets
  // 77 again.
  if (seedForNextWarmup) {
    currentSeed = *seedForNextWarmup;
    seedForNextWarmup.reset();
    eng::Debug::Log("[Section] Use debug seed: " + std::to_string(currentSeed), this);
  } else if (level->useSeedForce) {
    currentSeed = level->seedForce;
    eng::Debug::Log("[Section] Use seed force: " + std::to_string(currentSeed), this);
  } else if (same && prog && prog->replaySameLevelsAfterGameOver) {
    eng::Debug::Log("[Section] Generated seed: " + std::to_string(currentSeed), this);
  } else {
    currentSeed = random.Next();
    eng::Debug::Log("[Section] Generated seed: " + std::to_string(currentSeed), this);
  }
  // The generator restarts from the chosen seed, so the level layout and the spawn pick follow
  // from currentSeed alone. The next new seed is drawn from this generator too.
  random = SeededRandom(currentSeed);
  // This comes last because EnterWarmup, the start action of the state, reads the level, the seed
  // and isNewLevel set above.
  GameStateMachine.SetState(&GS_WARMUP);
}

// On failure it returns early without raising onWarmup. The state remains GS_WARMUP, and the
// reason kept in warmupFailure_ makes Go refuse.
void CoreController::EnterWarmup() {
  warmupFailure_.clear();
  makeBestScore_ = false;
  reviveDone_ = false;
  Cleanup(false);
  if (auto* ambiance = Ambiance::AmbianceController::Instance())
    ambiance->SetLevelIdx(static_cast<int32_t>(currentLevelIdx_), false, true);
  if (!levelBuilder || !dynamicCont) {
    FailWarmup("CoreController " + gameObject().name() + " needs a levelBuilder and a dynamicCont");
    return;
  }
  // Must agree with Cleanup, which has removed the built level in the first case and spared it in
  // the second.
  if (isNewLevel)
    levelBuilder->GenerateLevel(currentLevelIdx_, dynamicCont.get(), random);
  else
    levelBuilder->ResetLevel();

  Section* section = levelBuilder->CurrentSection();
  if (!section) {
    FailWarmup("The level builder placed no section: the warm-up stops");
    return;
  }
  std::vector<::SpawnPos*> spawnList = section->SpawnPos();
  // The teams are counted while the list is whole, because CreatePlayer takes the spawn point it
  // picks out of it.
  InitTeams(spawnList);
  if (!CreatePlayer(spawnList)) return;
  ::Player* player = currentPlayer_.get();
  PlayerMovement* movement = player->playerMovement.get();
  // finishPosZ was measured by CreatePlayer, so the decor can only be laid out after it.
  if (staticDecor) staticDecor->StartLevelCheckLenght(movement->finishPosZ);
  levelBuilder->player.Reset(player);
  // The best score is a distance from the start, so startPosZ is added to find its place on the
  // piste. With a start at 12, a finish at 250 and a best of 300, best becomes 250 and the line
  // stands at 262.
  if (bestScore_ > 0) {
    // On the piste at that distance (a best beyond this layout's finish stands at the finish).
    float best = static_cast<float>(bestScore_);
    if (movement->finishPosZ > 0) best = std::min(best, movement->finishPosZ);
    const float at = movement->startPosZ + best;
    if (movement->piste)
      CreateBestScore(false, true, movement->piste->PointAt(at), movement->piste->DirectionAt(at));
    else
      CreateBestScore(false, true, eng::Vector3(0, 0, at), eng::Vector3(0, 0, 1));
  }
  if (cam) cam->Setup(player);
  if (starsManager) starsManager->Setup(this);
  // Raised last, so listeners find the player, the camera and the stars already set up.
  onWarmup.Invoke();
}

// Teams are numbered from 0 up to the count of distinct indices. Spawn points of teams 0 and 2
// give two teams, 0 and 1, and a character placed at team 2 is then refused by
// InitCharacterCommon.
void CoreController::InitTeams(const std::vector<::SpawnPos*>& spawnList) {
  std::set<int32_t> distinct;
  for (auto* s : spawnList) distinct.insert(s->teamIdx);
  teams_.clear();
  for (int32_t i = 0; i < static_cast<int32_t>(distinct.size()); ++i) teams_.emplace_back(i);
}

// Returns false once FailWarmup has recorded the reason, so the caller only has to stop.
bool CoreController::CreatePlayer(std::vector<::SpawnPos*>& spawnList) {
  ::CoreDef* provided = CoreDef();
  eng::GameObject* prefab = provided->player.prefab.get();
  if (!prefab) {
    return FailWarmup("CoreDef " + provided->name() + " has no player prefab: the warm-up stops");
  }
  // Placed under dynamicCont, so the Cleanup of the next warm-up removes this rider.
  eng::GameObject* copy = eng::Instantiate(*prefab, dynamicCont.get());
  ::Player* player = copy->GetComponent<::Player>();
  PlayerMovement* movement = player ? player->playerMovement.get() : nullptr;
  if (!player || !movement || !player->character) {
    return FailWarmup("The player prefab " + prefab->name() + " lacks a Player with its movement and character");
  }
  currentPlayer_.Reset(player);
  copy->transform().set_position(eng::Vector3(0));

  // The handlers are bound to a new instance at each warm-up, so they do not pile up. Two events
  // lead to GameOver, which ignores the second because the race has then left GS_STARTED.
  movement->onGameOver += eng::Bind(this, &CoreController::GameOver);
  player->onWin += eng::Bind(this, &CoreController::Win);
  player->onForceGameOver += eng::Bind(this, &CoreController::GameOver);
  player->onWinCurrency += eng::Bind(this, &CoreController::WinCurrenciesPickup);
  movement->perfectAngleThreshold = provided->player.perfectAngleThreshold;
  movement->loseAngleThreshold = provided->player.loseAngleThreshold;

  Section* section = levelBuilder->CurrentSection();
  section->SetupPlayer(player);
  ::SpawnPos* spawn = GetRandomSpawnPos(spawnList, 0);
  if (!spawn) {
    return FailWarmup("Section " + section->gameObject().name() + " has no spawn point of team 0");
  }
  // Distance is counted down the piste's centre line: on a turning level Z under-counts it, and
  // runs backwards where the piste heads back.
  const PisteCentreLine& piste = levelBuilder->Piste();
  // This points into the level builder's own centre line, which must stay in place as long as the
  // movement uses it.
  movement->piste = piste.empty() ? nullptr : &piste;
  auto along = [&](const eng::Vector3& p) {
    int32_t cursor = -1;
    return movement->piste ? piste.DistanceAlong(p, cursor) : p.z;
  };
  const float spawnAlong = along(spawn->transform().position());
  // startPosZ is measured from the beginning of the centre line, finishPosZ from the spawn point.
  // A spawn at 12 and a finish line at 262 give 12 and 250. Without a piste both come from world
  // Z.
  movement->startPosZ = spawnAlong;
  Section* last = levelBuilder->LastSection();
  if (last && last->FinishLinePosition)
    movement->finishPosZ = along(last->FinishLinePosition->position()) - spawnAlong;
  else
    eng::Debug::LogWarning("The last section has no FinishLinePosition: the race has no length", this);

  const LevelDef* level = def->GetLevel(currentLevelIdx_);
  eng::Asset* skin = nullptr;
  if (level)
    if (auto* set = dynamic_cast<const ILevelSkinSet*>(level->upgradePerSkin.get())) skin = set->GetSkinPlayer();
  // A level that forces a skin wins; any other keeps the skin chosen through SetPlayerSkin,
  // which a warm-up would otherwise throw away.
  auto* forced = dynamic_cast<PlayerSkinDef*>(skin);
  // selectedSkinDef_ itself is left alone, so the player's choice returns on the next level that
  // forces nothing.
  playerSkinDef_.Reset(forced ? forced : selectedSkinDef_.get());
  return InitCharacterCommon(*player->character, *spawn, 0, playerSkinDef_.get());
}

::SpawnPos* CoreController::GetRandomSpawnPos(std::vector<::SpawnPos*>& pool, int32_t forceTeamIdx) {
  // A negative index accepts a spawn point of any team.
  if (forceTeamIdx < 0) return pool.empty() ? nullptr : RandomExtensions::TakeListElem(random, pool);
  std::vector<::SpawnPos*> team;
  for (auto* s : pool)
    if (s->teamIdx == forceTeamIdx) team.push_back(s);
  if (team.empty()) return nullptr;
  ::SpawnPos* picked = RandomExtensions::TakeListElem(random, team);
  // The draw was made on a filtered copy, so the point must also leave the pool, or a later
  // character could be given the same place. From teams 0, 1, 0 with team 0 forced, two points
  // remain.
  pool.erase(std::find(pool.begin(), pool.end(), picked));
  return picked;
}

// Puts a character in its team, dresses it, moves it to the spawn point and registers it. The
// index is checked first because it is used directly on teams_ below.
bool CoreController::InitCharacterCommon(Character& c, ::SpawnPos& pos, int32_t, PlayerSkinDef* forceSkin) {
  if (pos.teamIdx < 0 || static_cast<size_t>(pos.teamIdx) >= teams_.size()) {
    return FailWarmup("Spawn team index " + std::to_string(pos.teamIdx) + " is beyond the " +
                      std::to_string(teams_.size()) + " teams: spawn team indices must run from 0 without gaps");
  }
  if (c.teamHandler) c.teamHandler->SetTeam(pos.teamIdx);
  c.Setup(forceSkin);
  c.transform().SetPositionAndRotation(pos.transform().position(), pos.transform().rotation());
  teams_[static_cast<size_t>(pos.teamIdx)].AddCharacter(&c);
  // EnterGame starts the characters found in this list; one left out would not be set going.
  allCharacters_.emplace_back(&c);
  return true;
}

void CoreController::CreateBestScore(bool showFlag, bool showLine, const eng::Vector3& position,
                                     const eng::Vector3& forward) {
  // Once the best is beaten, the line placed at the warm-up makes way for the new marker. During a
  // warm-up makeBestScore_ is false, and Cleanup has already removed the old marker.
  if (makeBestScore_ && bestScoreObject_) eng::Destroy(&bestScoreObject_->gameObject());
  eng::GameObject* prefab = def->GetProgression() ? def->GetProgression()->prefabBestScore.get() : nullptr;
  if (!prefab) {
    eng::Debug::LogWarning("No prefabBestScore in the progression: no best-score marker", this);
    return;
  }
  eng::GameObject* copy = eng::Instantiate(*prefab, dynamicCont.get());
  auto* marker = copy->GetComponent<::BestScore>();
  bestScoreObject_.Reset(marker);
  // Probed from above the point itself, which lies on the piste, so lifted levels find ground.
  const eng::Vector3 ground = levelBuilder->GetPositionGround(position);
  copy->transform().SetPositionAndRotation(ground, eng::Quat::LookRotation(forward));  // the line across the piste
  if (!marker) return;
  // The flag's spot is probed on its own, since the ground further on may lie at another height.
  // With an offset of 2 along +Z, a marker at z 300 has its flag probed at z 302.
  const eng::Vector3 flag =
      showFlag ? levelBuilder->GetPositionGround(position + forward * marker->addPosForwardFlage) : ground;
  marker->SetPositionOnGround(showFlag, showLine, flag);
}

void CoreController::EndLevelMarkBestScore() {
  ::Player* player = currentPlayer_.get();
  if (!player) return;
  const PlayerMovement* m = player->playerMovement.get();
  // Strictly further: with a best of 300, stopping at 300 is no new best. positionZ counts from
  // the start, which is why startPosZ is added below.
  makeBestScore_ = static_cast<float>(bestScore_) < static_cast<float>(m->positionZ());
  // The flag stands further down the piste, which is not always along Z.
  const eng::Vector3 forward =
      m->piste ? m->piste->DirectionAt(m->startPosZ + static_cast<float>(m->positionZ())) : eng::Vector3(0, 0, 1);
  CreateBestScore(true, false, player->transform().position(), forward);
}

// Returns false so that a bool set-up step can log, record the reason and leave in one statement.
bool CoreController::FailWarmup(const std::string& why) {
  warmupFailure_ = why;
  eng::Debug::LogError(why, this);
  return false;
}

// --- Race --------------------------------------------------------------------------------

void CoreController::Go() {
  if (!Is(GS_WARMUP)) {
    eng::Debug::LogError("state is not in warmup and should not be able to Go().", this);
    return;
  }
  // A failed warm-up leaves no rider to steer or to finish: starting would hang the race.
  if (!warmupFailure_.empty()) {
    eng::Debug::LogError("Go() refused: the warm-up failed: " + warmupFailure_, this);
    return;
  }
  if (cam) cam->Go();
  // Listeners run while the state is still GS_WARMUP, before EnterGame marks the characters as
  // started.
  onGameStarted.Invoke();
  GameStateMachine.SetState(&GS_STARTED);
}

void CoreController::EnterGame() {
  eng::Debug::Log("Enter Game", this);
  // GS_STARTED is also entered after a section transition and after a revive, so onGo is raised
  // again for the same characters and its handlers must accept repeats.
  for (auto& ref : allCharacters_) {
    if (Character* c = ref.get()) {
      c->Started = true;
      c->onGo.Invoke();
    }
  }
  if (Section* s = CurrentSection()) s->isRunning = true;
}

IInputsListener* CoreController::GameGetInputsListener() const { return currentPlayer_.get(); }

// Awake gives a listener to GS_STARTED only, so input reaches the player during the race. In a
// state without one the result is null.
IInputsListener* CoreController::GetCurrentInputsListener() const {
  const GameStateType* s = GameStateMachine.CurrentState();
  return s && s->getInputsListenerFunc ? s->getInputsListenerFunc() : nullptr;
}

void CoreController::EndSection() {
  GameStateMachine.SetState(&GS_SECTION_ENDING);
  // The state has already been changed, so listeners see the section as ending.
  onSectionCompleted.Invoke();
}

void CoreController::UpdateSectionEnding() {
  if (GameStateMachine.GetCurrentStateDuration() > def->sectionEndingDuration) NextSection();
}

void CoreController::NextSection() { GameStateMachine.SetState(&GS_SECTION_TRANSTION); }

void CoreController::EnterSectionTransition() {
  // With no section left the race is won from inside this start action. onSectionChanged is raised
  // in both cases.
  if (!levelBuilder || !levelBuilder->NextSection()) Win();
  onSectionChanged.Invoke();
}

void CoreController::UpdateSectionTransition() {
  // Going back to GS_STARTED runs EnterGame, which marks the new current section as running.
  if (GameStateMachine.GetCurrentStateDuration() > def->sectionTransitionDuration)
    GameStateMachine.SetState(&GS_STARTED);
}

void CoreController::Win() {
  // The first result stands: a win reported after a game over, or a second win, changes nothing.
  // Other states are accepted, as EnterSectionTransition wins from the transition.
  if (Is(GS_WON) || Is(GS_GAME_OVER)) return;
  GameStateMachine.SetState(&GS_WON);
}

void CoreController::EnterWon() {
  eng::Debug::Log("VICTORY", this);
  onGameWon.Invoke();
  if (cam) cam->Win();
}

void CoreController::GameOver() {
  if (!Is(GS_STARTED)) return;
  // Done before the state changes, so makeBestScore_ is settled when onGameOver is raised.
  EndLevelMarkBestScore();
  GameStateMachine.SetState(&GS_GAME_OVER);
}

void CoreController::EnterGameOver() {
  eng::Debug::Log("GAME OVER", this);
  onGameOver.Invoke();
  if (cam) cam->GameOver();
}

// The race goes on with the same player, level and score, as no Cleanup runs. reviveDone_ stays
// set until the next EnterWarmup clears it.
void CoreController::Revive() {
  reviveDone_ = true;
  GameStateMachine.SetState(&GS_STARTED);
  onRevive.Invoke();
}

// --- Currencies and skins ----------------------------------------------------------------

void CoreController::PayCurrencies(int32_t amount) {
  ::Player* p = currentPlayer_.get();
  // The player's object goes along as the source of the gain, or null when there is no player.
  currenciesController.WinCurrency(amount, p ? &p->gameObject() : nullptr);
}

void CoreController::WinCurrenciesPickup(int32_t nbr) { PayCurrencies(nbr); }
void CoreController::WinCurrenciesRaw(int32_t rawValue) { PayCurrencies(rawValue); }
void CoreController::WinCurrencies() { PayCurrencies(GetCurrenciesToWin()); }

void CoreController::WinCurrencyDistance() {
  if (::Player* p = currentPlayer_.get()) PayCurrencies(p->GetCurrencyGameOver());
}

int32_t CoreController::GetCurrenciesToWin() const {
  // The cast drops any fraction, so a score of 12.9 would pay 12.
  return scoreController ? static_cast<int32_t>(scoreController->Score()) : 0;
}

// playerSkinDef_ is what the current rider wears and may be replaced by a level's forced skin,
// while selectedSkinDef_ lasts across warm-ups. Without a rider the choice simply waits for the
// next CreatePlayer.
void CoreController::SetPlayerSkin(PlayerSkinDef* skin) {
  playerSkinDef_.Reset(skin);
  selectedSkinDef_.Reset(skin);
  if (::Player* p = currentPlayer_.get())
    if (p->character) p->character->UpdateSkin(skin);
}

// Clears the built level along with everything else, unlike Cleanup on an unchanged level.
void CoreController::CleanupDynamicCont() {
  if (dynamicCont) TransformExtensions::ClearChildren(*dynamicCont);
}
