/*
 * Update gathers frames and real time in private counters, and ToggleVisibility switches the whole
 * object on or off. OnEnable does its setup only once, so startVisible decides the first
 * activation and does not undo later toggles.
 */
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "ui/widgets/text_wrapper.h"

// Frames per second of real time, shown as a whole number once per refreshRate seconds.
class FpsCounter : public eng::Behaviour {
 public:
  float refreshRate = 1.0f;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> targetText;
  bool startVisible = false;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("refreshRate", refreshRate);
    v("targetText", targetText);
    v("startVisible", startVisible);
  }

  void ToggleVisibility();
  const std::string& lastFpsValueStr() const { return lastFpsValueStr_; }

  void OnEnable() override;
  void Update() override;

 private:
  bool started_ = false;
  int frameCount_ = 0;
  float accum_ = 0.0f;
  std::string lastFpsValueStr_;
};
