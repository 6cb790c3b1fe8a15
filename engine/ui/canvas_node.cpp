/*
 * Keeps a tree of CanvasNode that mirrors the GameObject hierarchy, with each object's interface
 * components sorted into typed lists. RefreshComponents and RefreshChildren compare the mirror
 * with the live object, rebuild only on a difference, and then set changed and return true. Nodes
 * that leave go to CanvasNodePool, which hands them out again with their list storage. The
 * component pointers are not owned and can go stale when the object changes, so refresh before
 * using them.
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
// Used with the component count as a cheap sign of change: removing one component and appending
// another keeps the count but changes the last id. 0 stands for no components.
int LastComponentId(const GameObject& go) {
  const auto& comps = go.components();
  return comps.empty() ? 0 : comps.back()->InstanceId();
}
}  // namespace

CanvasNode::CanvasNode(GameObject& g) : go(&g), goId(g.InstanceId()) { RefreshComponents(); }

void CanvasNode::Reset(GameObject& g) {
  // Clearing keeps a vector's capacity, so the lists are moved out, the node is reset to defaults,
  // and the empty lists are moved back with their storage.
  auto emptied = [](auto& list) {
    list.clear();
    return std::move(list);
  };
  auto keptGraphics = emptied(graphics);
  auto keptGroups = emptied(groups);
  auto keptMasks = emptied(masks);
  auto keptSelectables = emptied(selectables);
  auto keptChildren = emptied(children);
  auto keptSpare = emptied(spareChildren_);
  *this = CanvasNode();
  graphics = std::move(keptGraphics);
  groups = std::move(keptGroups);
  masks = std::move(keptMasks);
  selectables = std::move(keptSelectables);
  children = std::move(keptChildren);
  spareChildren_ = std::move(keptSpare);
  go = &g;
  goId = g.InstanceId();
  RefreshComponents();
}

std::unique_ptr<CanvasNode> CanvasNodePool::Take(GameObject& g) {
  if (free_.empty()) return std::make_unique<CanvasNode>(g);
  std::unique_ptr<CanvasNode> node = std::move(free_.back());
  free_.pop_back();
  node->Reset(g);
  return node;
}

void CanvasNodePool::Give(std::unique_ptr<CanvasNode> node) {
  // RefreshChildren passes entries whose node it has already moved out, and those are null.
  if (!node) return;
  // Children are pooled one by one, so a whole subtree can be reused node by node.
  for (auto& child : node->children) Give(std::move(child));
  node->children.clear();
  node->go = nullptr;  // its object may be gone: nothing may read it until Take
  free_.push_back(std::move(node));
}

bool CanvasNode::RefreshComponents() {
  const auto& comps = go->components();
  int last = LastComponentId(*go);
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
    const ComponentType& t = c->type();
    if (t.IsA(TypeId<RectTransform>())) {
      // The first one found is kept.
      if (!rect) rect = static_cast<RectTransform*>(c);
    } else if (t.IsA(TypeId<Graphic>())) {
      graphics.push_back(static_cast<Graphic*>(c));
    } else if (t.IsA(TypeId<CanvasGroup>())) {
      groups.push_back(static_cast<CanvasGroup*>(c));
    } else if (t.IsA(TypeId<Mask>()) || t.IsA(TypeId<RectMask2D>())) {
      masks.push_back(static_cast<Behaviour*>(c));
    } else if (t.IsA(TypeId<Selectable>())) {
      selectables.push_back(static_cast<Selectable*>(c));
    }
    // Tested apart from the chain above, since a component of one of those types may be a layout
    // controller too.
    if (t.IsA(TypeId<ILayoutController>())) layoutController = true;
  }
  changed = true;
  return true;
}

bool CanvasNode::RefreshChildren(CanvasNodePool& pool) {
  const auto& kids = go->transform().children();
  bool same = kids.size() == children.size();
  // The id is compared as well as the address, because a new object can be given the address of a
  // destroyed one.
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
    // A reused node is moved out and leaves a null behind. With old children A, B and new ones B,
    // C, the node for B is kept, C gets one from the pool, and A's is given back below.
    for (auto& old : children)
      if (old && old->go == k.get() && old->goId == k->InstanceId()) {
        node = std::move(old);
        break;
      }
    if (!node) node = pool.Take(*k);
    next.push_back(std::move(node));
  }
  for (auto& old : children) pool.Give(std::move(old));  // children that left
  spareChildren_ = std::move(children);
  spareChildren_.clear();
  children = std::move(next);
  changed = true;
  return true;
}

// Needs rect to be set. Compares the new size and the rect's layout values with those of the last
// call, stores them either way, and returns true if one differed.
bool CanvasNode::RememberRect(const Vector2& newSize) {
  Vector2 ap = rect->anchoredPosition();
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
