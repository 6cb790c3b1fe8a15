#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "defs/core_behaviour.h"
#include "defs/core_def.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "match/fwd.h"
#include "match/game_state_type.h"
#include "race/camera/fwd.h"
#include "race/characters/fwd.h"
#include "race/characters/team_controller.h"
#include "race/yields/core_currencies_controller.h"
#include "race/yields/fwd.h"
#include "rider/skin/fwd.h"
#include "toolkit/fsm/finite_state_machine.h"
#include "toolkit/random/seeded_random.h"
#include "track/level_builder/fwd.h"
#include "track/sections/fwd.h"

class IInputsListener;

// The match: a state machine over the phases of a race. It builds or resets the level, creates
// the rider and the teams, places the best-score marker, hands input to the rider only while
// the race runs, and raises the race events the application and the interface act on.
//
// Events, in the order of a race: onWarmup, onGameStarted, (onSectionCompleted,
// onSectionChanged)*, onGameWon or onGameOver, onRevive.
class CoreController : public CoreBehaviour {
 public:
  CoreController();

  // Scene fields.
  eng::ObjectRef<::CoreDef> def;  // the same asset as the provider's
  eng::ObjectRef<CamController> cam;
  eng::ObjectRef<ScoreController> scoreController;
  eng::ObjectRef<StaticDecor> staticDecor;
  eng::ObjectRef<eng::Transform> dynamicCont;  // everything built for a race hangs here
  eng::ObjectRef<LevelBuilderMultipleSections> levelBuilder;
  eng::ObjectRef<StarsManager> starsManager;
  std::vector<eng::ObjectRef<PlayerSkinDef>> skinDefs;  // not read by the match

  eng::Event<> onWarmup;
  eng::Event<> onGameStarted;
  eng::Event<> onGameWon;
  eng::Event<> onGameOver;
  eng::Event<> onRevive;
  eng::Event<> onSectionCompleted;
  eng::Event<> onSectionChanged;

  // Run-time state.
  CoreCurrenciesController currenciesController;
  Ovix::MoxaToolkit::SeededRandom random;  // the generator of the level being played
  int32_t currentSeed = 0;
  Ovix::MoxaToolkit::FSM::FiniteStateMachine<GameStateType> GameStateMachine;
  GameStateType GS_PREWARMUP, GS_WARMUP, GS_STARTED, GS_SECTION_ENDING, GS_SECTION_TRANSTION, GS_WON, GS_GAME_OVER;
  bool isNewLevel = true;
  // Debug requests for the next warm-up only: build the level again even when it is the same
  // one (a forced section list, another seed), and use this seed instead of drawing one.
  bool rebuildOnNextWarmup = false;
  std::optional<int32_t> seedForNextWarmup;

  eng::Transform* curDynamicCont() const { return dynamicCont.get(); }
  int64_t CurrentLevelIdx() const { return currentLevelIdx_; }
  int64_t BestScore() const { return bestScore_; }
  const LevelDef* CurrentLevelDef() const { return currentLevelDef_; }
  ::Player* CurrentPlayer() const { return currentPlayer_.get(); }
  ::BestScore* bestScoreObject() const { return bestScoreObject_.get(); }
  const std::vector<eng::ObjectRef<AI>>& AIs() const { return ais_; }
  const std::vector<TeamController>& Teams() const { return teams_; }
  const std::vector<eng::ObjectRef<Character>>& AllCharacters() const { return allCharacters_; }
  PlayerSkinDef* playerSkinDef() const { return playerSkinDef_.get(); }
  bool makeBestScore() const { return makeBestScore_; }
  bool ReviveDone() const { return reviveDone_; }
  Section* CurrentSection() const;

  // Clean-up, then GS_PREWARMUP.
  void Prewarmup();
  // Chooses the level and its seed, then enters GS_WARMUP, which builds the race.
  void Warmup(int64_t levelIdx, int64_t bestScore);
  // Starts the race; only from GS_WARMUP, and only when the warm-up placed the rider.
  void Go();
  bool CanRevive() const { return !reviveDone_; }
  // Resumes a lost race once; callers ask CanRevive() first.
  void Revive();
  IInputsListener* GetCurrentInputsListener() const;
  void WinCurrenciesRaw(int32_t rawValue);
  // The race score truncated to 32 bits.
  int32_t GetCurrenciesToWin() const;
  void SetPlayerSkin(PlayerSkinDef* skin);
  void CreateAis(const std::vector<::SpawnPos*>& spawnList) { (void)spawnList; }
  void CleanupDynamicCont();
  void DebugWin() { Win(); }
  void DebugLose() { GameOver(); }
  // Paid by the end screens' collect button: the rider's income value times its distance.
  void WinCurrencyDistance();
  // Pays the race score; no caller in the game.
  void WinCurrencies();
  // Starts the two-step section change. No caller in the game: a race normally stays in
  // GS_STARTED until it is won or lost.
  void EndSection();

  void Awake() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    CoreBehaviour::Reflect(v);
    v("def", def);
    v("cam", cam);
    v("scoreController", scoreController);
    v("staticDecor", staticDecor);
    v("dynamicCont", dynamicCont);
    v("levelBuilder", levelBuilder);
    v("starsManager", starsManager);
    v("skinDefs", skinDefs);
  }

 private:
  void Cleanup(bool prewarmup);
  void EnterWarmup();
  // Logs why the warm-up stops and keeps it for Go(); returns false.
  bool FailWarmup(const std::string& why);
  void EnterGame();
  void GameUpdate() {}
  IInputsListener* GameGetInputsListener() const;
  void UpdateSectionEnding();
  void NextSection();
  void EnterSectionTransition();
  void UpdateSectionTransition();
  void Win();
  void EnterWon();
  void GameOver();
  void EnterGameOver();
  void WinCurrenciesPickup(int32_t nbr);
  void PayCurrencies(int32_t amount);

  void InitTeams(const std::vector<::SpawnPos*>& spawnList);
  bool CreatePlayer(std::vector<::SpawnPos*>& spawnList);
  ::SpawnPos* GetRandomSpawnPos(std::vector<::SpawnPos*>& pool, int32_t forceTeamIdx);
  bool InitCharacterCommon(Character& c, ::SpawnPos& pos, int32_t forceTeamIndex, PlayerSkinDef* forceSkin);
  // forward: the piste's direction there (the line lies across it, the flag further along it).
  void CreateBestScore(bool showFlag, bool showLine, const eng::Vector3& position, const eng::Vector3& forward);
  void EndLevelMarkBestScore();
  bool Is(const GameStateType& s) const { return GameStateMachine.CurrentState() == &s; }

  int64_t currentLevelIdx_ = 0;
  int64_t bestScore_ = 0;
  const LevelDef* currentLevelDef_ = nullptr;
  eng::ObjectRef<::Player> currentPlayer_;
  eng::ObjectRef<::BestScore> bestScoreObject_;
  std::vector<eng::ObjectRef<AI>> ais_;
  std::vector<TeamController> teams_;
  std::vector<eng::ObjectRef<Character>> allCharacters_;
  eng::ObjectRef<PlayerSkinDef> playerSkinDef_;
  // The skin given by SetPlayerSkin (the player's choice), worn where a level forces none.
  eng::ObjectRef<PlayerSkinDef> selectedSkinDef_;
  bool makeBestScore_ = false;
  bool reviveDone_ = false;
  std::string warmupFailure_;  // empty unless the last warm-up stopped
};
