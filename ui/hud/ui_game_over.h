#pragma once
#include <string>

#include "engine/core/reflect_refs.h"
#include "ui/hud/ui_screen_end.h"
#include "ui/root/ui_menu.h"

// The end screen of a lost race.
class UIGameOver : public UIMenu {
 public:
  eng::ObjectRef<UIScreenEnd> screenEnd;

  template <class V>
  void Reflect(V& v) {
    UIMenu::Reflect(v);
    v("screenEnd", screenEnd);
  }

  void OnSetup() override {
    if (UIScreenEnd* s = screenEnd.get()) s->Setup(appController);
  }
  void Show() override;
  void Quit();
};

// The race's figures the end screens show, read from the match and its rider.
struct RaceEndFigures {
  bool newBest = false;
  int64_t currency = 0;
  float income = 0.0f;
  int64_t distance = 0;
  std::string reasonKey;  // localisation key of how the race ended; empty when won or unknown
};
RaceEndFigures ReadRaceEndFigures(AppController* app);
