/*
 * Rebuilds the progression widget whenever the theme changes. Start subscribes Refresh to the
 * controller and calls it once for the state already reached. Refresh sets the two thumbnails,
 * then replaces the old dots with one new dot per section.
 */
#include "ambiance/ui_ambiances_progression.h"

#include "ambiance/ambiance_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"

namespace Ambiance {

void UIAmbiancesProgression::Start() {
  if (auto* c = AmbianceController::Instance()) {
    c->OnAmbianceChange -= eng::Bind(this, &UIAmbiancesProgression::Refresh);
    c->OnAmbianceChange += eng::Bind(this, &UIAmbiancesProgression::Refresh);
  }
  Refresh();
}

void UIAmbiancesProgression::OnDestroy() {
  if (auto* c = AmbianceController::Instance())
    c->OnAmbianceChange -= eng::Bind(this, &UIAmbiancesProgression::Refresh);
}

void UIAmbiancesProgression::Refresh() {
  auto* c = AmbianceController::Instance();
  if (!c) return;
  if (const AmbiancesDef* defs = c->ambiancesDef.get(); defs && !defs->ambiances.empty()) {
    const auto n = static_cast<int32_t>(defs->ambiances.size());
    // Wraps any index into 0..n-1, negatives included: with n = 4, -1 becomes -1 + 4 = 3, whose
    // next theme is (3 + 1) % 4 = 0.
    const int32_t cur = ((c->CurrentAmbianceRealIdx() % n) + n) % n;
    auto thumbOf = [&](int32_t i) {
      const AmbianceDef* d = defs->ambiances[static_cast<size_t>(i)].get();
      return d ? d->thumb.get() : nullptr;
    };
    if (thumbCurrent) thumbCurrent->sprite.Reset(thumbOf(cur));
    if (thumbAfter) thumbAfter->sprite.Reset(thumbOf((cur + 1) % n));
  }
  if (!levelCont) return;
  // Detached first so the new dots are the only children from now on; destroyed at frame end.
  while (levelCont->childCount() > 0) {
    eng::Transform* child = levelCont->GetChild(levelCont->childCount() - 1);
    child->SetParent(nullptr, false);
    eng::Destroy(&child->gameObject());
  }
  if (!levelPrefab) return;
  const int32_t count = c->ChangeAmbianceSectionCount();
  const int32_t level = c->CurrentLevelIdx();
  // With 3 sections and level 7, current is 1: dot 0 is done, dot 1 current, dot 2 neither. A zero
  // count skips the division and creates no dots.
  const int32_t current = count == 0 ? level : level % count;
  for (int32_t i = 0; i < count; ++i) {
    auto* dot = eng::Instantiate(*levelPrefab, levelCont.get());
    if (dot) dot->Setup(i < current, i == current);
  }
}

}  // namespace Ambiance
