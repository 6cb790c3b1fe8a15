#pragma once
#include <string>
#include <vector>

#include "engine/serial/asset.h"

namespace Ovix::MoxaToolkit::ABTests {

// The value a feature takes for players of one cohort.
struct ABCohortDef {
  std::string cohort;
  bool onModifier = true;

  template <class V>
  void Reflect(V& v) {
    v("cohort", cohort);
    v("onModifier", onModifier);
  }
};

struct ABFeature {
  std::string id;
  bool defaultOn = false;
  std::vector<ABCohortDef> modifierCohort;  // in order; the last entry for a cohort wins

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("defaultOn", defaultOn);
    v("modifierCohort", modifierCohort);
  }
};

class ABFeaturesDef : public eng::Asset {
 public:
  std::vector<ABFeature> features;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("features", features);
  }
};

}  // namespace Ovix::MoxaToolkit::ABTests
