/*
 * Keeps a tree of nodes that mirrors a canvas's objects and finds changes by comparison, without
 * events. For each node the walk refreshes the components first, then the rect, which needs the
 * pointer found by that scan, and then the children. Each step stores the current state and
 * reports whether it differed.
 */
#include "engine/ui/canvas_node.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng {

namespace {
int LastComponentId(const GameObject& go) {
  const auto& comps = go.components();
  return comps.empty() ? 0 : comps.back()->InstanceId();
}
}  // namespace

CanvasNode::CanvasNode(GameObject& g) : go(&g), goId(g.InstanceId()) { RefreshComponents(); }

bool CanvasNode::RefreshComponents() {
  const auto& comps = go->components();
  int last = LastComponentId(*go);
  // The lists below hold raw pointers, so this check has to run before they are used. Removing one
  // component and adding another leaves the count equal, but the newest id differs.
  if (scanned && comps.size() == componentCount && last == lastComponentId) return false;
  scanned = true;
  componentCount = comps.size();
  lastComponentId = last;
  rect = nullptr;
  graphics.clear();
  groups.clear();
  masks.clear();
  selectables.clear();
  layoutController = false;
  for (const auto& up : comps) {
    Component* c = up.get();
    if (auto* r = dynamic_cast<RectTransform*>(c)) {
      if (!rect) rect = r;
    } else if (auto* g = dynamic_cast<Graphic*>(c)) {
      graphics.push_back(g);
    } else if (auto* cg = dynamic_cast<CanvasGroup*>(c)) {
      groups.push_back(cg);
    } else if (dynamic_cast<Mask*>(c) || dynamic_cast<RectMask2D*>(c)) {
      masks.push_back(static_cast<Behaviour*>(c));
    } else if (auto* s = dynamic_cast<Selectable*>(c)) {
      selectables.push_back(s);
    }
    // Tested outside the chain above, since a component can be a layout controller as well as one
    // of those kinds.
    if (dynamic_cast<ILayoutController*>(c)) layoutController = true;
  }
  changed = true;
  return true;
}

bool CanvasNode::RefreshChildren() {
  const auto& kids = go->transform().children();
  bool same = kids.size() == children.size();
  // The address alone is not enough: a new object can be allocated where a destroyed one was, and
  // the id tells them apart.
  for (size_t i = 0; same && i < kids.size(); ++i)
    same = kids[i].get() == children[i]->go && kids[i]->InstanceId() == children[i]->goId;
  if (same) return false;
  // The two lists trade storage, so a node whose children come and go (pooled icons) does not
  // allocate its list again each time.
  std::vector<std::unique_ptr<CanvasNode>> next = std::move(spareChildren_);
  next.clear();
  next.reserve(kids.size());
  for (const auto& k : kids) {
    std::unique_ptr<CanvasNode> node;
    // A reused node brings its cached subtree along, so reordering children does not rescan them.
    // Entries already moved out are null and skipped.
    for (auto& old : children)
      if (old && old->go == k.get() && old->goId == k->InstanceId()) {
        node = std::move(old);
        break;
      }
    if (!node) node = std::make_unique<CanvasNode>(*k);
    next.push_back(std::move(node));
  }
  spareChildren_ = std::move(children);
  spareChildren_.clear();  // nodes of children that left go now
  children = std::move(next);
  changed = true;
  return true;
}

bool CanvasNode::RememberRect(const Vector2& newSize) {
  Vector2 ap = rect->anchoredPosition();
  // The caller makes sure rect is set. All values are stored below whatever the outcome, so one
  // change is reported once.
  bool same = newSize == size && rect->anchorMin == anchorMin && rect->anchorMax == anchorMax && rect->pivot == pivot &&
              rect->sizeDelta == sizeDelta && ap == anchoredPosition;
  size = newSize;
  anchorMin = rect->anchorMin;
  anchorMax = rect->anchorMax;
  pivot = rect->pivot;
  sizeDelta = rect->sizeDelta;
  anchoredPosition = ap;
  return !same;
}

}  // namespace eng
