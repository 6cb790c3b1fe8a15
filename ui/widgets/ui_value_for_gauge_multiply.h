#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reflect_refs.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "ui/widgets/ui_gauge_multiply.h"
#include "ui/widgets/ui_incrementable_counter.h"

namespace Ovix::MoxaToolkit::UI {

// An amount shown multiplied by the whole part of a swinging gauge's multiplier. A tap stops
// the gauge, and after a short stay on the value reached OnStop is raised with this component.
class UIValueForGaugeMultiply : public eng::Behaviour {
 public:
  eng::Event<UIValueForGaugeMultiply*> OnStop;
  float delayStayMultiply = 0.4f;  // real seconds
  eng::ObjectRef<UIGaugeMultiply> gaugeMultiply;
  eng::ObjectRef<UIIncrementableCounter> multiplier;
  eng::ObjectRef<UIIncrementableCounter> counter;
  eng::ObjectRef<eng::Button> button;  // optional; its click is ButtonTapped
  int64_t initialValue = 0;

  void Setup(int64_t value);
  void StartGauge();
  void ButtonTapped();
  // initialValue times the whole part of the multiplier (toward zero), saturated.
  int64_t GetCurrentValue() const;
  int32_t WholeMultiplier() const;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("delayStayMultiply", delayStayMultiply);
    v("gaugeMultiply", gaugeMultiply);
    v("multiplier", multiplier);
    v("counter", counter);
    v("button", button);
  }

 private:
  eng::Routine StayThenStop();
};

}  // namespace Ovix::MoxaToolkit::UI
