/*
 * Answers what size an object wants by asking its enabled layout elements and settling between
 * them by priority. Min, preferred and flexible sizes go through the same search, which gives 0
 * when no element sets a value.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <climits>

#include "engine/core/game_object.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {
template <class F>
float LayoutProperty(const RectTransform& rect, F&& property, float defaultValue) {
  float value = defaultValue;
  int maxPriority = INT_MIN;
  for (auto& c : rect.gameObject().components()) {
    auto* e = dynamic_cast<ILayoutElement*>(c.get());
    if (!e) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
    int priority = e->layoutPriority();
    if (priority < maxPriority) continue;
    float prop = property(*e);
    // A skipped value does not raise maxPriority, so an unset field leaves the choice to lower
    // priorities: -1 at priority 1 and 230 at priority 0 give 230.
    if (prop < 0.0f) continue;
    if (priority > maxPriority) {
      value = prop;
      maxPriority = priority;
    } else {
      // At equal priority the larger value wins, whatever the component order.
      value = std::max(value, prop);
    }
  }
  return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? LayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                   : LayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  float pref = axis == 0 ? LayoutProperty(
                               rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                         : LayoutProperty(
                               rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
  // Keeps preferred from falling below min: with min 100 and no preferred size, the result is 100
  // rather than 0.
  return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? LayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                   : LayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

}  // namespace eng
