#pragma once
#include <cstdint>

#include "defs/core_behaviour.h"
#include "defs/i_inputs_listener.h"
#include "defs/i_track_rider.h"
#include "engine/core/event.h"
#include "engine/core/reflect_refs.h"
#include "profile/upgrades/upgradable_stat_accessor.h"
#include "race/characters/character.h"
#include "rider/movement/fwd.h"
#include "toolkit/fx/fx.h"

class LevelsHandler;
class PlayerDirArrow;
class UpgradableController;

// The player's racer: takes the first touch while racing, drives its movement, pays collected
// coins and turns the movement's race endings into the match's.
class Player : public CoreBehaviour, public IInputsListener, public ITrackRider {
 public:
  eng::ObjectRef<PlayerMovement> playerMovement;
  eng::ObjectRef<::Character> character;
  eng::ObjectRef<eng::Behaviour> dirArrow;  // the race screen's direction arrow, when there is one
  UpgradableStatAccessor incomeValue;
  eng::ObjectRef<Ovix::MoxaToolkit::FX> fxExplose;
  eng::ObjectRef<Ovix::MoxaToolkit::FX> fxWatterExplode;

  eng::Event<> onWin;
  eng::Event<> onForceGameOver;
  eng::Event<int32_t> onWinCurrency;

  template <class V>
  void Reflect(V& v) {
    CoreBehaviour::Reflect(v);
    v("playerMovement", playerMovement);
    v("character", character);
    v("dirArrow", dirArrow);
    v("incomeValue", incomeValue);
    v("fxExplose", fxExplose);
    v("fxWatterExplode", fxWatterExplode);
  }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void InputDown(const eng::Vector3& screenPos) override;
  void InputMove(const eng::Vector3& screenPos) override;
  void InputUp() override;
  void InputCancel() override;

  LevelsHandler* GetLevelsHandler();
  float GetIncomeValue();
  // income × distance travelled, truncated.
  int32_t GetCurrencyGameOver();
  // A coin pick-up of nbr coins: pays income × nbr, rounded half to even.
  void CollectCurrency(int32_t nbr) override;
  void TakeBoost() override;
  void TakeObstacle(bool gameover) override;
  void AddFuel(float amount) override;
  void WinTrigger();
  void ForceGameOver();
  void GameOverWater();

  eng::Vector3 lastScreenPos{0};
  eng::Vector3 startScreenPos{0};

 private:
  void Setup();
  void Go();
  void EndWithEffect(Ovix::MoxaToolkit::FX* fx);
  eng::ObjectRef<UpgradableController> upgrades_;
  bool upgradesSearched_ = false;
};
