#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "toolkit/abtests/ab_cohorts_def.h"
#include "toolkit/abtests/i_ab_cohort_provider.h"
#include "toolkit/random/seeded_random.h"

namespace Ovix::MoxaToolkit::ABTests {

// Draws the player's cohort once, on first request, and keeps it through the delegates given to
// Setup (the key-value store in the game).
class ToolkitABCohortProvider : public IABCohortProvider {
 public:
  static constexpr std::string_view ControlCohortName = "Control";

  eng::ObjectRef<ABCohortsDef> cohortsDef;
  std::function<std::string()> getSavedCohortDelegate;
  std::function<void(const std::string&)> saveCohortDelegate;
  std::optional<std::string> currentCohort;  // none until resolved
  // Seeded from the world's generator when created (so --seed fixes the draw); tests reseed it.
  SeededRandom random{0};

  void Setup(std::function<std::string()> getSaved, std::function<void(const std::string&)> save);
  std::string GetPlayerCohort() override;
  std::vector<std::string> GetAvailableCohorts() const override;
  void SetPlayerCohort(const std::optional<std::string>& cohort) override;

  static std::vector<std::string> GetAvailableCohorts(const ABCohortsDef* def);
  // Draws r in [0, 1) and returns CohortForDraw(r, def).
  static std::string DrawRandomCohort(SeededRandom& random, const ABCohortsDef* def);
  // The first of "Control", def.cohorts... whose running sum of chances reaches r; empty (no
  // cohort) when the chances add up to less than r.
  static std::string CohortForDraw(double r, const ABCohortsDef* def);

  void Awake() override;

  template <class V>
  void Reflect(V& v) {
    IABCohortProvider::Reflect(v);
    v("cohortsDef", cohortsDef);
  }
};

}  // namespace Ovix::MoxaToolkit::ABTests
