/*
 * Resolves the player's cohort on first request and holds it for the session. GetPlayerCohort
 * looks in memory, then in the saved value, and only then draws, passing the result through
 * SetPlayerCohort so that it is saved. Setup must come before either call, since both delegates
 * start empty.
 */
#include "toolkit/abtests/toolkit_ab_cohort_provider.h"

#include "engine/core/debug.h"
#include "toolkit/random/moxa_random.h"

namespace Ovix::MoxaToolkit::ABTests {

void ToolkitABCohortProvider::Awake() { random = SeededRandom(MoxaRandom::Generator().Next()); }

void ToolkitABCohortProvider::Setup(std::function<std::string()> getSaved,
                                    std::function<void(const std::string&)> save) {
  getSavedCohortDelegate = std::move(getSaved);
  saveCohortDelegate = std::move(save);
}

std::string ToolkitABCohortProvider::GetPlayerCohort() {
  if (currentCohort) return *currentCohort;
  if (!getSavedCohortDelegate) {
    eng::Debug::LogError("Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate", this);
    return {};
  }
  // Assigned even when empty: from here on the optional has a value, so later requests return
  // early.
  currentCohort = getSavedCohortDelegate();
  eng::Debug::Log("Saved cohort was : " + *currentCohort, this);
  // An empty saved string means no cohort yet, whether never drawn, forgotten or drawn as none.
  if (currentCohort->empty()) SetPlayerCohort(DrawRandomCohort(random, cohortsDef.get()));
  return currentCohort.value_or(std::string());
}

void ToolkitABCohortProvider::SetPlayerCohort(const std::optional<std::string>& cohort) {
  if (!saveCohortDelegate) {
    eng::Debug::LogError("Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate", this);
    return;
  }
  // No value clears the memory as well as the store; otherwise the next request would return the
  // old cohort.
  currentCohort = cohort;
  saveCohortDelegate(cohort.value_or(std::string()));
  eng::Debug::Log("New cohort " + cohort.value_or(std::string()) + " set", this);
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts() const {
  return GetAvailableCohorts(cohortsDef.get());
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts(const ABCohortsDef* def) {
  std::vector<std::string> out{std::string(ControlCohortName)};
  if (def) out.insert(out.end(), def->cohorts.begin(), def->cohorts.end());
  return out;
}

std::string ToolkitABCohortProvider::DrawRandomCohort(SeededRandom& random, const ABCohortsDef* def) {
  std::string result = CohortForDraw(random.NextDouble(), def);
  eng::Debug::Log("Draw cohort result : " + result);
  return result;
}

std::string ToolkitABCohortProvider::CohortForDraw(double r, const ABCohortsDef* def) {
  const double chance = def ? def->cohortPercentageChance : 0.0;
  double sum = 0;
  for (const std::string& candidate : GetAvailableCohorts(def)) {
    sum += chance;
    // With a chance of 0.25 and cohorts A and B, r = 0.6 fails at 0.25 and 0.5 and stops at 0.75,
    // giving B.
    if (r <= sum) return candidate;
  }
  return {};
}

}  // namespace Ovix::MoxaToolkit::ABTests
