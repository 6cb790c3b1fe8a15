#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "profile/upgrades/upgradable_float_value.h"

class CoreController;

// The stars of a race: the share of the level's scoring targets the rider broke, against the
// thresholds of the level's last section. At warm-up it sizes the maximum score from the
// section templates and prices every target of the built level with the same multiplier.
class StarsManager : public eng::Behaviour {
 public:
  int32_t maxScore = 0;
  eng::ObjectRef<CoreController> core;
  // Points per target; without it (or while its statistic is not in play) a target is worth 1.
  eng::ObjectRef<UpgradableFloatValue> scoreMultiplier;

  void Setup(CoreController* c);
  // Never 0, so the share is always defined.
  int32_t GetMaxScore() const { return maxScore == 0 ? 1 : maxScore; }
  int32_t GetStarsCount(int64_t score) const;
  // The thresholds read at the last Setup.
  const std::vector<float>& StarsRatios() const { return starsRatios_; }
  float Multiplier();

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("maxScore", maxScore);
    v("core", core);
    v("scoreMultiplier", scoreMultiplier);
  }

 private:
  std::vector<float> starsRatios_;
};
