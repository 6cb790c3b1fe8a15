#include "match/stars_manager.h"

#include <cmath>

#include "match/core_controller.h"
#include "race/yields/sample_target.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/sections/section.h"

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
      const auto n = go->GetComponentsInChildren<SampleTarget>(true).size();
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
    if (!(r >= ratio)) break;
    ++stars;
  }
  return stars;
}
