/*
 * Lays out a rect's subtree in four walks: measure widths, set widths, measure heights, set
 * heights. Measuring visits children before their parent, so a group can add up sizes that are
 * already known; setting visits the parent first, so children work from a rect that has already
 * been placed. Both kinds of walk skip inactive objects and disabled behaviours.
 */
#include "engine/ui/layout_rebuilder.h"

#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

// Components that are not behaviours have no enabled state to check and always count.
bool Usable(Component* c) {
  auto* b = dynamic_cast<Behaviour*>(c);
  return !b || b->isActiveAndEnabled();
}

// The node's components as they are now (a calculation may add components: a group adds its
// missing rect). On the stack for the usual handful, so a rebuild every frame allocates nothing.
class ComponentSnapshot {
 public:
  // Holds plain pointers, so the components must outlive the loop over it; ones added meanwhile
  // wait for the next snapshot.
  explicit ComponentSnapshot(GameObject& go) : size_(go.components().size()) {
    if (size_ > kInline) heap_.reserve(size_);
    size_t i = 0;
    for (auto& c : go.components()) {
      if (size_ > kInline)
        heap_.push_back(c.get());
      else
        inline_[i++] = c.get();
    }
  }
  Component* const* begin() const { return size_ > kInline ? heap_.data() : inline_.data(); }
  Component* const* end() const { return begin() + size_; }

 private:
  static constexpr size_t kInline = 16;
  size_t size_;
  std::array<Component*, kInline> inline_{};
  std::vector<Component*> heap_;
};

template <class F>
void Calculate(GameObject& go, F&& f) {
  if (!go.activeInHierarchy()) return;
  for (auto& child : go.transform().children()) Calculate(*child, f);
  const ComponentSnapshot comps(go);
  for (Component* c : comps)
    if (auto* e = dynamic_cast<ILayoutElement*>(c); e && Usable(c)) f(*e);
}

template <class F>
void Control(GameObject& go, F&& f) {
  // An object without a RectTransform ends the walk here: nothing below it is controlled, although
  // Calculate still measures it.
  if (!go.activeInHierarchy() || !go.GetComponent<RectTransform>()) return;
  const ComponentSnapshot comps(go);
  for (Component* c : comps)
    if (auto* s = dynamic_cast<ILayoutSelfController*>(c); s && Usable(c)) f(*s);
  for (Component* c : comps)
    if (auto* l = dynamic_cast<ILayoutController*>(c); l && !dynamic_cast<ILayoutSelfController*>(c) && Usable(c))
      f(*l);
  // Children read their parent's rect, which the controllers above may just have changed.
  for (auto& child : go.transform().children())
    if (auto* rt = child->GetComponent<RectTransform>()) rt->Sync();
  for (auto& child : go.transform().children()) Control(*child, f);
}

// Looks at presence only: a disabled controller, or one on an inactive object, counts too.
bool HasLayout(const GameObject& go) {
  for (auto& c : go.components())
    if (dynamic_cast<ILayoutController*>(c.get())) return true;
  for (auto& child : go.transform().children())
    if (HasLayout(*child)) return true;
  return false;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  GameObject& go = root.gameObject();
  root.ForceUpdateRectTransforms();
  Calculate(go, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  Control(go, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
  // Must follow the horizontal Control: a text that fits one line at width 200 may need two at
  // width 100, which is known only once widths are set.
  Calculate(go, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  Control(go, [](ILayoutController& c) { c.SetLayoutVertical(); });
  root.ForceUpdateRectTransforms();
}

bool LayoutRebuilder::HasLayoutComponents(const RectTransform& root) { return HasLayout(root.gameObject()); }

}  // namespace eng
