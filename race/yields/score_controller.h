#pragma once
#include <cstdint>

#include "defs/core_behaviour.h"
#include "engine/core/event.h"
#include "race/yields/score_type.h"

namespace eng {
class GameObject;
}

// The race score: the scoring targets the rider breaks add to it; the stars compare it with
// the level's maximum.
class ScoreController : public CoreBehaviour {
 public:
  // amount (cut to 32 bits), the node that scored, what for
  using ScoreEvent = eng::Event<int32_t, eng::GameObject*, ScoreType>;

  ScoreEvent onScore;
  int32_t multCurrency = 0;  // kept for the scene's data; the race does not read it

  int64_t Score() const { return score_; }
  void Setup() { score_ = 0; }
  void Reset() { score_ = 0; }
  void IncScore(int64_t inc, eng::GameObject* obj = nullptr, ScoreType type = ScoreType::DEFAULT_SCORE);

  template <class V>
  void Reflect(V& v) {
    CoreBehaviour::Reflect(v);
    v("multCurrency", multCurrency);
  }

 private:
  int64_t score_ = 0;
};
