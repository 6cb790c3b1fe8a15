#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

class Player;

// Placeholder camera controller: follows the rider and records the race phases it was told.
class CamController : public eng::Behaviour {
 public:
  eng::ObjectRef<Player> target;
  std::vector<std::string> calls;  // "Setup", "Go", "Win", "GameOver", in order

  void Setup(Player* player);
  void Go() { calls.push_back("Go"); }
  void Win() { calls.push_back("Win"); }
  void GameOver() { calls.push_back("GameOver"); }
  void LateUpdate() override;
};
