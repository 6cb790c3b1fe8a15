/*
 * Turns a score into lit stars, a gauge fraction and a counter line. Show stores the maximum and
 * the thresholds that UpdateScore later divides and compares by, so it comes first; it ends by
 * drawing score 0. UpdateScore(bool) reads the race's score and passes it to the overload that
 * sets stars, gauge and counter together.
 */
#include "ui/widgets/stars/ui_stars_scores.h"

#include "engine/core/game_object.h"
#include "match/core_controller.h"
#include "match/stars_manager.h"
#include "race/yields/score_controller.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/sections/section.h"

void UIStarsScores::ShowForCurrentLevel(CoreController* c) {
  core.Reset(c);
  int32_t maxScore = 1;
  std::vector<float> ratios;
  if (c) {
    if (StarsManager* sm = c->starsManager.get()) maxScore = sm->GetMaxScore();
    if (LevelBuilderMultipleSections* lb = c->levelBuilder.get())
      if (Section* last = lb->LastSection()) ratios = last->starsRatios;
  }
  Show(maxScore, ratios);
}

void UIStarsScores::Show(int32_t maxScore, const std::vector<float>& ratios) {
  // A maximum of zero or less becomes 1, which keeps the division in UpdateScore finite.
  currentMaxScore_ = maxScore > 0 ? maxScore : 1;
  ratios_ = ratios;
  for (size_t i = 0; i < ratios_.size() && i < stars.size(); ++i) {
    UIStar* star = stars[i].get();
    if (!star) continue;
    float r = ratios_[i];
    star->Setup(static_cast<int32_t>(r * static_cast<float>(currentMaxScore_)), r);
    if (handlePositions) {
      if (eng::RectTransform* rt = star->rect.get()) {
        // Both anchors get the same x, so the star hangs on one point of its parent's width.
        rt->set_anchorMin(eng::Vector2(r, rt->anchorMin.y));
        rt->set_anchorMax(eng::Vector2(r, rt->anchorMax.y));
        rt->set_anchoredPosition(eng::Vector2(0.0f));
      }
    }
  }
  if (auto* counter = scoreCounter.get()) {
    std::string format = scoreCounterFormat;
    const std::string max = std::to_string(currentMaxScore_);
    // Only {1} is filled here, "{0}/{1}" becoming "{0}/1200"; the counter fills {0} at each write.
    for (size_t at = format.find("{1}"); at != std::string::npos; at = format.find("{1}", at + max.size()))
      format.replace(at, 3, max);
    counter->strFormat = format;
    counter->localized = false;  // a literal now, no longer a key
  }
  UpdateScore(false, 0);
}

void UIStarsScores::UpdateScore(bool showChange) {
  int64_t score = 0;
  if (CoreController* c = core.get())
    if (ScoreController* s = c->scoreController.get()) score = s->Score();
  UpdateScore(showChange, score);
}

int UIStarsScores::StarsCount(int64_t score, int32_t maxScore, const std::vector<float>& ratios) {
  float r = static_cast<float>(score) / static_cast<float>(maxScore > 0 ? maxScore : 1);
  int n = 0;
  // Stops at the first threshold not reached: 800 of 1200 is 0.667, which passes 0.3 and 0.6 but
  // not 0.9, so 2.
  for (float ratio : ratios) {
    if (r < ratio) break;
    ++n;
  }
  return n;
}

void UIStarsScores::UpdateScore(bool showChange, int64_t score) {
  ShowStarsCount(StarsCount(score, currentMaxScore_, ratios_), showChange);
  float fraction = static_cast<float>(score) / static_cast<float>(currentMaxScore_);
  if (showChange) {
    if (auto* counter = scoreCounter.get()) counter->SetTargetValue(score);
    if (auto* gauge = scoreGauge.get()) gauge->SetTargetValue(fraction, 0);
  } else {
    if (auto* gauge = scoreGauge.get()) gauge->QuickResetToLevel(0, fraction);
    if (auto* counter = scoreCounter.get()) counter->Init(score);
  }
}

void UIStarsScores::ShowStarsCount(int n, bool showChange) {
  // Stars from index n on are switched off, so a lower count also puts stars out.
  for (size_t i = 0; i < stars.size(); ++i)
    if (UIStar* star = stars[i].get()) star->SetOn(static_cast<int>(i) < n, showChange);
}
