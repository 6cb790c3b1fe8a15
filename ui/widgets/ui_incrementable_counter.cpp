#include "ui/widgets/ui_incrementable_counter.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "toolkit/localization/localization_manager.h"

namespace Ovix::MoxaToolkit::UI {

void UIIncrementableCounter::Init(int64_t value) {
  targetValue_ = value;
  lastTargetChangeValue_ = value;
  Show(value, true);
}

void UIIncrementableCounter::SetTargetValue(int64_t value) {
  if (value == targetValue_) return;
  if (eng::Animator* anim = animator.get(); anim && anim->gameObject().activeInHierarchy()) {
    if (value > targetValue_) {
      anim->ResetTrigger("Decrement");
      anim->SetTrigger("Increment");
    } else {
      anim->ResetTrigger("Increment");
      anim->SetTrigger("Decrement");
    }
  }
  const float now = eng::Time::unscaledTime();
  // A target that moves on while a count runs (a value followed every frame) carries the count
  // on from what is shown: restarting the wait and the tween on every change froze the number.
  const bool counting = currentValue_ != targetValue_ && now - lastTargetChangeTime_ >= delay;
  targetValue_ = value;
  lastTargetChangeTime_ = counting ? now - delay - eng::Time::unscaledDeltaTime() : now;
  lastTargetChangeValue_ = currentValue_;
}

void UIIncrementableCounter::Refresh() {
  formatResolved_ = false;
  Show(currentValue_, true);
}

// Subscribed only while enabled; enabling again re-reads the format, so a counter hidden
// during a language change comes back in the new language.
void UIIncrementableCounter::OnEnable() {
  formatResolved_ = false;
  if (auto* loc = Localization::LocalizationManager::Instance()) {
    loc->OnLangChanged.Remove(eng::Bind(this, &UIIncrementableCounter::OnLanguageChanged));
    loc->OnLangChanged.Add(eng::Bind(this, &UIIncrementableCounter::OnLanguageChanged));
  }
  if (written_ && localized) Refresh();
}

void UIIncrementableCounter::OnDisable() {
  if (auto* loc = Localization::LocalizationManager::Instance())
    loc->OnLangChanged.Remove(eng::Bind(this, &UIIncrementableCounter::OnLanguageChanged));
}

void UIIncrementableCounter::OnLanguageChanged() {
  formatResolved_ = false;
  separatorsValid_ = false;  // whichever of the two handlers runs first
  if (written_ && localized) Show(currentValue_, true);
}

void UIIncrementableCounter::ResolveFormat() {
  formatResolved_ = true;
  resolvedLocalized_ = localized;
  resolvedFrom_.assign(strFormat);
  auto* loc = localized ? Localization::LocalizationManager::Instance() : nullptr;
  if (loc)
    format_ = loc->Localize(strFormat);
  else
    format_.assign(strFormat);
}

void UIIncrementableCounter::OnDestroy() {
  if (auto* loc = separatorsSource_.get())
    loc->OnLangChanged -= eng::Bind(this, &UIIncrementableCounter::ForgetSeparators);
}

void UIIncrementableCounter::Update() {
  if (currentValue_ == targetValue_) return;
  float e = eng::Time::unscaledTime() - lastTargetChangeTime_;
  // Testing for the end first also covers an incDuration of 0, which then never reaches the
  // division below.
  if (e >= delay + incDuration) {
    Show(targetValue_);
  } else if (e >= delay) {
    float t = std::clamp((e - delay) / incDuration, 0.0f, 1.0f);
    float span = static_cast<float>(targetValue_ - lastTargetChangeValue_);
    // The cast drops the fraction: from 10 to 15 at t = 0.5, the span of 5 adds 2 and 12 is shown.
    Show(lastTargetChangeValue_ + static_cast<int64_t>(t * span));
  }
}

void UIIncrementableCounter::Show(int64_t value, bool force) {
  if (!force && written_ && value == currentValue_) {
    currentValue_ = value;
    return;
  }
  currentValue_ = value;
  written_ = true;
  const BigNumberFormatterDef* big = bigFormatterDef.get();
  if (big)
    BigNumberFormatter::FormatNumber(static_cast<double>(value), big->args, number_);
  else
    BigNumberFormatter::FormatInteger(value, number_);
  // Thousands separators and decimal marks as the language writes them.
  if (number_.find_first_of(",.") != std::string::npos) {
    auto* loc = Localization::LocalizationManager::Instance();
    if (loc != separatorsSource_.get()) {
      if (auto* old = separatorsSource_.get())
        old->OnLangChanged -= eng::Bind(this, &UIIncrementableCounter::ForgetSeparators);
      if (loc) loc->OnLangChanged += eng::Bind(this, &UIIncrementableCounter::ForgetSeparators);
      separatorsSource_.Reset(loc);
      separatorsValid_ = false;
    }
    if (!separatorsValid_) {
      separators_ = NumberSeparators::Of(loc ? loc->CurrentLocale() : nullptr);
      separatorsValid_ = true;
    }
    separators_.Apply(number_, localNumber_);
    number_.swap(localNumber_);
  }
  TextWrapper* out = text.get();
  if (!out) return;
  if (strFormat.empty()) {
    out->set_text(number_);
    return;
  }
  // A string compare, no lookup: code may set another format (a literal) at any time.
  if (!formatResolved_ || localized != resolvedLocalized_ || strFormat != resolvedFrom_) ResolveFormat();
  line_.assign(format_);
  for (size_t at = line_.find("{0}"); at != std::string::npos; at = line_.find("{0}", at + number_.size()))
    line_.replace(at, 3, number_);
  out->set_text(line_);
}

}  // namespace Ovix::MoxaToolkit::UI
