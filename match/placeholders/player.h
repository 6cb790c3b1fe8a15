#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "match/defs/core_behaviour.h"
#include "match/i_inputs_listener.h"
#include "match/placeholders/character.h"
#include "match/placeholders/player_movement.h"

// Placeholder rider: takes input, turns its movement's events into the match's, wins when it
// reaches the finish line (finishPosZ along z).
class Player : public CoreBehaviour, public IInputsListener {
 public:
  eng::ObjectRef<PlayerMovement> playerMovement;
  eng::ObjectRef<::Character> character;
  float incomeValue = 1.0f;  // stands for the upgrade statistic

  eng::Event<> onWin;
  eng::Event<> onForceGameOver;
  eng::Event<int32_t> onWinCurrency;

  std::vector<const char*> inputs;  // "Down", "Move", "Up", "Cancel" as received

  void Awake() override;
  void Update() override;

  void InputDown(const eng::Vector3&) override { inputs.push_back("Down"); }
  void InputMove(const eng::Vector3&) override { inputs.push_back("Move"); }
  void InputUp() override { inputs.push_back("Up"); }
  void InputCancel() override { inputs.push_back("Cancel"); }

  // Income value × distance, truncated.
  int32_t GetCurrencyGameOver() const;
  // A coin pick-up of nbr coins: pays income × nbr, rounded half to even.
  void CollectCurrency(int32_t nbr);
  void WinTrigger();
  void ForceGameOver() { onForceGameOver.Invoke(); }

  template <class V>
  void Reflect(V& v) {
    CoreBehaviour::Reflect(v);
    v("playerMovement", playerMovement);
    v("character", character);
    v("incomeValue", incomeValue);
  }

 private:
  void Go();
  bool won_ = false;
};
