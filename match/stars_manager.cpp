#include "match/stars_manager.h"

#include <algorithm>
#include <cmath>

#include "match/core_controller.h"
#include "race/yields/sample_target.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/positions/spawn_at_position.h"
#include "track/sections/section.h"

namespace {

// Targets a section template will hold once set up: its own, and those its shaped spawners
// place (each draw gives one copy of a template; every template a spawner may draw is expected
// to hold as many targets as the others, else the fewest count).
int64_t TargetsOf(eng::GameObject& tpl) {
  int64_t n = static_cast<int64_t>(tpl.GetComponentsInChildren<SampleTarget>(true).size());
  for (auto* sp : tpl.GetComponentsInChildren<Ovix::Positions::SpawnAtPosition>(true)) {
    auto* on = sp->GetComponent<Ovix::Positions::SpawnOnSetup>();
    if (!on || !on->spawnOnSetup) continue;
    int64_t perCopy = -1;
    for (const auto& e : sp->prefabsPool) {
      eng::GameObject* t = e.element.get();
      if (!t || e.weight <= 0) continue;
      const auto k = static_cast<int64_t>(t->GetComponentsInChildren<SampleTarget>(true).size());
      perCopy = perCopy < 0 ? k : std::min(perCopy, k);
    }
    if (perCopy > 0) n += perCopy * sp->CountPlacements();
  }
  return n;
}

}  // namespace

float StarsManager::Multiplier() {
  if (UpgradableFloatValue* v = scoreMultiplier.get())
    if (std::optional<float> m = v->GetValue()) return *m;
  return 1.0f;
}

void StarsManager::Setup(CoreController* c) {
  core.Reset(c);
  maxScore = 0;
  starsRatios_.clear();
  LevelBuilderMultipleSections* builder = c ? c->levelBuilder.get() : nullptr;
  if (!builder) return;
  const float m = Multiplier();
  for (auto& tpl : builder->currentLevelPrefabs)
    if (eng::GameObject* go = tpl.get()) {
      const int64_t n = TargetsOf(*go);
      maxScore += static_cast<int32_t>(std::trunc(m * static_cast<float>(n)));
    }
  if (!builder->currentLevelPrefabs.empty())
    if (eng::GameObject* last = builder->currentLevelPrefabs.back().get())
      if (auto* section = last->GetComponent<Section>()) starsRatios_ = section->starsRatios;

  // The k-th target of a copy is worth trunc(m(k+1)) - trunc(mk): breaking all of a copy's
  // targets scores exactly that template's share of the maximum, whatever the multiplier.
  ScoreController* score = c->scoreController.get();
  for (auto& s : builder->sectionInstances) {
    Section* section = s.get();
    if (!section) continue;
    float before = 0;
    int k = 0;
    for (SampleTarget* t : section->gameObject().GetComponentsInChildren<SampleTarget>(true)) {
      const float upTo = std::trunc(m * static_cast<float>(++k));
      t->Arm(score, static_cast<int64_t>(upTo - before));
      before = upTo;
    }
  }
}

int32_t StarsManager::GetStarsCount(int64_t score) const {
  const float r = static_cast<float>(score) / static_cast<float>(GetMaxScore());
  int32_t stars = 0;
  for (float ratio : starsRatios_) {
    // Stops at the first threshold missed, so they must ascend: a share of 0.625 against 0.3, 0.6,
    // 0.9 gives 2.
    if (!(r >= ratio)) break;
    ++stars;
  }
  return stars;
}
