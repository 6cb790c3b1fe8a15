/*
 * Counts frames and unscaled time until the refresh interval has passed, then shows their quotient
 * and starts over.
 */
#include "ui/debug_panel/fps_counter.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void FpsCounter::OnEnable() {
  if (started_) return;
  started_ = true;
  frameCount_ = 0;
  accum_ = 0.0f;
  if (!startVisible) gameObject().SetActive(false);
}

void FpsCounter::ToggleVisibility() { gameObject().SetActive(!gameObject().activeSelf()); }

void FpsCounter::Update() {
  ++frameCount_;
  accum_ += eng::Time::unscaledDeltaTime();
  if (accum_ <= refreshRate) return;
  // The strict comparison above keeps a zero time out of this division. For example, 61 frames in
  // 1.01 seconds give 60.4, shown as 60.
  const long fps = std::lround(static_cast<double>(frameCount_) / accum_);
  frameCount_ = 0;
  accum_ = 0.0f;
  std::string text = std::to_string(fps);  // a few digits: no heap block
  if (text == lastFpsValueStr_) return;
  lastFpsValueStr_ = text;
  if (auto* t = targetText.get()) t->set_text(lastFpsValueStr_);
}
