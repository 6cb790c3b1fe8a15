#pragma once
#include <string>
#include <vector>

#include "engine/serial/asset.h"

namespace Ovix::MoxaToolkit::ABTests {

// The cohorts a new player can be drawn into besides "Control", each with the same chance.
class ABCohortsDef : public eng::Asset {
 public:
  float cohortPercentageChance = 0;  // probability in [0, 1] per cohort, "Control" included
  std::vector<std::string> cohorts;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("cohortPercentageChance", cohortPercentageChance);
    v("cohorts", cohorts);
  }
};

}  // namespace Ovix::MoxaToolkit::ABTests
