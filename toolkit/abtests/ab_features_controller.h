#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "toolkit/abtests/ab_features_def.h"
#include "toolkit/abtests/i_ab_cohort_provider.h"
#include "toolkit/core/unique_instance.h"

namespace Ovix::MoxaToolkit::ABTests {

// Resolves named feature switches for the player's cohort, caching each answer until
// ClearCache (the cohort is fixed for a session except through the debug panel).
class ABFeaturesController : public UniqueInstance<ABFeaturesController> {
 public:
  eng::ObjectRef<IABCohortProvider> cohortProvider;
  eng::ObjectRef<ABFeaturesDef> def;

  // A feature not listed is off; otherwise defaultOn, changed by every modifier of the player's
  // cohort in order.
  bool IsFeatureActive(std::string_view id, bool useCache = true);
  void ClearCache() { features_.clear(); }
  bool CohortIs(std::string_view value);

  template <class V>
  void Reflect(V& v) {
    UniqueInstance<ABFeaturesController>::Reflect(v);
    v("cohortProvider", cohortProvider);
    v("def", def);
  }

 private:
  std::string PlayerCohort();
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, bool, Hash, std::equal_to<>> features_;
};

}  // namespace Ovix::MoxaToolkit::ABTests
