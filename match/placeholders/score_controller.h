/*
 * Holds a 64-bit running score that Setup and Reset both return to zero.
 */
#pragma once
#include <cstdint>

#include "match/defs/core_behaviour.h"

// Placeholder: the race score.
class ScoreController : public CoreBehaviour {
 public:
  int64_t Score() const { return score_; }
  void Setup() { score_ = 0; }
  void Reset() { score_ = 0; }
  void IncScore(int64_t inc) { score_ += inc; }

 private:
  int64_t score_ = 0;
};
