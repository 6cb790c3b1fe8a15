#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "track/curves/data_curve.h"

// An experience counter: points go in, a level with its fraction comes out of the curve.
class Experience : public eng::Behaviour {
 public:
  DataCurve experienceCurve;
  float currentLevel = 0;  // level plus the fraction reached towards the next

  eng::Event<int32_t> didLevelUp;  // levels gained
  eng::Event<float> didGainXp;     // points gained

  float currentXp() const { return currentXp_; }
  // Returns the levels gained; nothing happens for no points or while disabled.
  int32_t GainXp(float xp);
  float GetCurrentLevelRatio() const;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("experienceCurve", experienceCurve);
    v("currentLevel", currentLevel);
    v("currentXp", currentXp_);
  }

 private:
  float currentXp_ = 0;
};
