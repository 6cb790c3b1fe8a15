#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace Ovix::MoxaToolkit::ABTests {

// Where the player's A/B cohort comes from.
class IABCohortProvider : public eng::Behaviour {
 public:
  virtual std::string GetPlayerCohort() = 0;
  // "Control" first.
  virtual std::vector<std::string> GetAvailableCohorts() const = 0;
  // No value forgets the cohort, so the next GetPlayerCohort draws a new one.
  virtual void SetPlayerCohort(const std::optional<std::string>& cohort) = 0;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
  }
};

}  // namespace Ovix::MoxaToolkit::ABTests
