/*
 * Ties a button, a swinging gauge and two counters together. Setup writes the starting numbers at
 * once, and Update then gives the counters new targets as the whole multiplier changes. A tap
 * stops the gauge, locks the button and starts the wait that ends in OnStop.
 */
#include "ui/widgets/ui_value_for_gauge_multiply.h"

#include <cmath>
#include <limits>

namespace Ovix::MoxaToolkit::UI {

void UIValueForGaugeMultiply::Awake() {
  if (eng::Button* b = button.get()) b->onClick += eng::Bind(this, &UIValueForGaugeMultiply::ButtonTapped);
}

void UIValueForGaugeMultiply::OnDestroy() {
  if (eng::Button* b = button.get()) b->onClick -= eng::Bind(this, &UIValueForGaugeMultiply::ButtonTapped);
}

int32_t UIValueForGaugeMultiply::WholeMultiplier() const {
  const UIGaugeMultiply* g = gaugeMultiply.get();
  const float m = g ? std::trunc(g->MultiplierValue()) : 1.0f;
  // Written as a negated range because comparisons with NaN are false, so NaN lands here too; the
  // bounds also keep the cast inside int32_t.
  if (!(m > -1e9f && m < 1e9f)) return 1;  // NaN or absurd curve values
  return static_cast<int32_t>(m);
}

int64_t UIValueForGaugeMultiply::GetCurrentValue() const {
  const int64_t m = WholeMultiplier();
  // Dividing the limit tests for overflow before the product is formed, and the zero check guards
  // that division. With 5e18 and 3 the limit is about 3.07e18, so the result saturates.
  if (m != 0 && std::abs(initialValue) > std::numeric_limits<int64_t>::max() / std::abs(m))
    return (initialValue < 0) == (m < 0) ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return initialValue * m;
}

void UIValueForGaugeMultiply::Setup(int64_t value) {
  initialValue = value;
  // The gauge is set up first, because both counters below read its multiplier.
  if (UIGaugeMultiply* g = gaugeMultiply.get()) g->Setup();
  if (UIIncrementableCounter* c = multiplier.get()) c->Init(WholeMultiplier());
  if (UIIncrementableCounter* c = counter.get()) c->Init(GetCurrentValue());
  if (eng::Button* b = button.get()) b->set_interactable(true);
}

void UIValueForGaugeMultiply::StartGauge() {
  if (UIGaugeMultiply* g = gaugeMultiply.get()) g->StartGauge();
  if (eng::Button* b = button.get()) b->set_interactable(true);
}

void UIValueForGaugeMultiply::Update() {
  // The counters compare before they format, so a value that stays put costs nothing.
  if (UIIncrementableCounter* c = counter.get(); c && c->targetValue() != GetCurrentValue())
    c->SetTargetValue(GetCurrentValue());
  if (UIIncrementableCounter* c = multiplier.get(); c && c->targetValue() != WholeMultiplier())
    c->SetTargetValue(WholeMultiplier());
}

void UIValueForGaugeMultiply::ButtonTapped() {
  UIGaugeMultiply* g = gaugeMultiply.get();
  if (g && !g->Started()) return;  // already stopped: one stop per swing
  if (g) g->StopGauge();
  if (eng::Button* b = button.get()) b->set_interactable(false);
  StartCoroutine(StayThenStop());
}

eng::Routine UIValueForGaugeMultiply::StayThenStop() {
  co_await eng::WaitForSecondsRealtime{delayStayMultiply};
  OnStop.Invoke(this);
}

}  // namespace Ovix::MoxaToolkit::UI
