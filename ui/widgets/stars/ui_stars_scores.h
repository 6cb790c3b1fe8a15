#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "match/fwd.h"
#include "ui/widgets/stars/ui_star.h"
#include "ui/widgets/ui_incrementable_counter.h"
#include "ui/widgets/ui_incrementable_gauge.h"

// A row of stars over an optional score gauge and score counter ("350/1200"). Each star sits
// at its threshold's fraction of the gauge and lights up once the score reaches it.
class UIStarsScores : public eng::Behaviour {
 public:
  bool handlePositions = true;
  std::vector<eng::ObjectRef<UIStar>> stars;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableGauge> scoreGauge;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> scoreCounter;
  std::string scoreCounterFormat = "{0}/{1}";
  eng::ObjectRef<CoreController> core;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("handlePositions", handlePositions);
    v("stars", stars);
    v("scoreGauge", scoreGauge);
    v("scoreCounter", scoreCounter);
    v("scoreCounterFormat", scoreCounterFormat);
    v("core", core);
  }

  int32_t currentMaxScore() const { return currentMaxScore_; }

  // The race being played: its maximum score and the thresholds of its last section.
  void ShowForCurrentLevel(CoreController* c);
  // The same from explicit values: thresholds are fractions of maxScore, ascending.
  void Show(int32_t maxScore, const std::vector<float>& ratios);
  // The current race score (0 without a match).
  void UpdateScore(bool showChange);
  void UpdateScore(bool showChange, int64_t score);
  // The stars earned on a saved level (the saga map's buttons).
  template <class App>
  void ShowForLevel(App& app, int levelIdx, bool showChange) {
    ShowStarsCount(app.GetLevelsStarsCount(levelIdx), showChange);
  }
  void ShowStarsCount(int n, bool showChange);
  // Leading thresholds that score / maxScore reaches.
  static int StarsCount(int64_t score, int32_t maxScore, const std::vector<float>& ratios);

 private:
  int32_t currentMaxScore_ = 1;
  std::vector<float> ratios_;
};
