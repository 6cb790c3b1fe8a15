#pragma once
#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "ui/widgets/stars/ui_stars_scores.h"
#include "ui/widgets/ui_incrementable_counter.h"

class AppController;

// One level on the map: its number, whether it is the current level or finished, and the stars
// earned on it. A tap on a finished level replays it and on the current one starts it; levels
// above the current one are locked.
class UISagaMapButton : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Button> button;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> num;
  eng::ObjectRef<eng::Animator> anim;  // trigger "Transition", bools "Current" and "Finished"
  eng::ObjectRef<UIStarsScores> stars;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("button", button);
    v("num", num);
    v("anim", anim);
    v("stars", stars);
  }

  int64_t LevelIndex() const { return levelIndex_; }

  void Setup(AppController* app, int64_t index, bool transition, bool showStarsChange);
  // Disables the animator at the end of the frame (for an animation event).
  void StopAnimForOpti();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();
  eng::Routine StopAnimAtEndOfFrame();
  AppController* app_ = nullptr;
  int64_t levelIndex_ = -1;
};
