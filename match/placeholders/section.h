#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "match/placeholders/spawn_pos.h"

class Player;

// Placeholder: one piece of track with its spawn points and, on the last one, the finish.
class Section : public eng::Behaviour {
 public:
  int32_t difficulty = 0;
  eng::ObjectRef<eng::Transform> FinishLinePosition;
  // Where the next section starts (the real sections keep it in their joining record).
  eng::ObjectRef<eng::Transform> endMarker;
  std::vector<float> starsRatios;
  eng::ObjectRef<Player> player;
  bool isRunning = false;

  // The spawn points found by Setup. (The member hides the type's name: use ::SpawnPos.)
  const std::vector<::SpawnPos*>& SpawnPos() const { return spawnPos_; }

  void Setup() { spawnPos_ = GetComponentsInChildren<::SpawnPos>(); }
  void ResetLevel() { isRunning = false; }
  void SetupPlayer(Player* p) { player.Reset(p); }

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("difficulty", difficulty);
    v("FinishLinePosition", FinishLinePosition);
    v("endMarker", endMarker);
    v("starsRatios", starsRatios);
  }

 private:
  std::vector<::SpawnPos*> spawnPos_;
};
