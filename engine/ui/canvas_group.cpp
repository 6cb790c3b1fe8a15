/*
 * Combines the settings of the enabled groups on an object and its ancestors into one alpha or one
 * yes/no answer. The three queries share one upward walk and differ in how they fold each group
 * in; where no group is found they return 1 or true.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace eng {

namespace {
// Calls f on each enabled group from go upwards, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject& go, F&& f) {
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject().components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled()) continue;
      f(*g);
      // The stop takes effect after all components of this object are seen, so the ignoring group
      // itself and any others beside it still count.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
  float a = 1.0f;
  ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

}  // namespace eng
