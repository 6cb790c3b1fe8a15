#pragma once
#include <cstdint>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "toolkit/localization/localization_manager.h"
#include "ui/widgets/big_number_formatter.h"
#include "ui/widgets/number_separators.h"
#include "ui/widgets/text_wrapper.h"

namespace Ovix::MoxaToolkit::UI {

// A number that counts from what it shows to a new target over incDuration seconds of real
// time, after a delay, and writes itself through a format ("{0} m") into a TextWrapper. The
// text is rebuilt only when the shown value changes, so an idle counter costs nothing.
class UIIncrementableCounter : public eng::Behaviour {
 public:
  float delay = 0.0f;
  float incDuration = 0.1f;
  eng::ObjectRef<eng::Animator> animator;  // "Increment" / "Decrement" on a new target
  eng::ObjectRef<TextWrapper> text;
  bool localized = false;  // strFormat is a localisation key
  std::string strFormat;   // one "{0}"; empty = the value alone
  eng::ObjectRef<BigNumberFormatterDef> bigFormatterDef;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("delay", delay);
    v("incDuration", incDuration);
    v("animator", animator);
    v("text", text);
    v("localized", localized);
    v("strFormat", strFormat);
    v("bigFormatterDef", bigFormatterDef);
  }

  int64_t currentValue() const { return currentValue_; }
  int64_t targetValue() const { return targetValue_; }
  float lastTargetChangeTime() const { return lastTargetChangeTime_; }
  int64_t lastTargetChangeValue() const { return lastTargetChangeValue_; }

  // Shows value at once and makes it the target.
  void Init(int64_t value);
  void SetTargetValue(int64_t value);
  // Rewrites the text (after a change of format or language).
  void Refresh();
  void OnEnable() override;
  void OnDisable() override;

  void Update() override;
  void OnDestroy() override;

 private:
  void Show(int64_t value, bool force = false);
  // The format in the current language: looked up on a change of format or language, not for
  // every value shown.
  void ResolveFormat();
  void OnLanguageChanged();
  int64_t targetValue_ = 0;
  int64_t currentValue_ = 0;
  float lastTargetChangeTime_ = 0.0f;
  int64_t lastTargetChangeValue_ = 0;
  bool written_ = false;
  bool formatResolved_ = false;
  bool resolvedLocalized_ = false;
  std::string resolvedFrom_, format_;        // strFormat as last resolved, and what it gave
  std::string number_, line_, localNumber_;  // reused buffers
  // Separators of the current language, read again after a language change.
  void ForgetSeparators() { separatorsValid_ = false; }
  bool separatorsValid_ = false;
  eng::ObjectRef<Localization::LocalizationManager> separatorsSource_;
  NumberSeparators separators_;
};

}  // namespace Ovix::MoxaToolkit::UI
