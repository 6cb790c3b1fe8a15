/*
 * Answers whether a named feature is on by combining its default with the modifiers for the
 * player's cohort. The cohort comes from the provider, and cached answers outlive a cohort change
 * until ClearCache.
 */
#include "toolkit/abtests/ab_features_controller.h"

namespace Ovix::MoxaToolkit::ABTests {

std::string ABFeaturesController::PlayerCohort() {
  IABCohortProvider* provider = cohortProvider.get();
  return provider ? provider->GetPlayerCohort() : std::string();
}

bool ABFeaturesController::IsFeatureActive(std::string_view id, bool useCache) {
  if (useCache)
    if (auto it = features_.find(id); it != features_.end()) return it->second;
  bool value = false;
  if (const ABFeaturesDef* d = def.get()) {
    for (const ABFeature& feature : d->features) {
      // The first entry with this id decides; later duplicates are not reached.
      if (feature.id != id) continue;
      value = feature.defaultOn;
      const std::string cohort = PlayerCohort();
      for (const ABCohortDef& modifier : feature.modifierCohort)
        if (modifier.cohort == cohort) value = modifier.onModifier;
      break;
    }
  }
  // An unlisted feature is cached as off too. With useCache false the cache is neither read nor
  // written.
  if (useCache) features_.insert_or_assign(std::string(id), value);
  return value;
}

bool ABFeaturesController::CohortIs(std::string_view value) { return PlayerCohort() == value; }

}  // namespace Ovix::MoxaToolkit::ABTests
