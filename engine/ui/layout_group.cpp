/*
 * Measures the children of a row or column and then places them, one axis at a time. The
 * horizontal measurement must come first because it also collects the children that the other
 * three steps reuse. Measuring stores min, preferred and flexible totals per axis; placing
 * compares them with the group's actual size to find how much the children grow or shrink. Both
 * axes share the same code, which separates the axis the children are stacked along from the one
 * across it.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {
bool IgnoresLayout(const GameObject& go) {
  for (auto& c : go.components())
    if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get()); ig && ig->ignoreLayout()) return true;
  return false;
}

// Children are placed from the parent's top-left corner: x grows right, y grows down.
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// Positions the child and leaves its sizeDelta alone. Both anchors on this axis collapse onto the
// parent's left or top edge, so the position becomes a plain offset to the pivot. For a child 40
// high with pivot 0.5, placed 30 from the top, y is -30 - 40 * 0.5 = -50.
void SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  Vector2 amin = child.anchorMin, amax = child.anchorMax;
  amin[axis] = amax[axis] = axis == 0 ? 0.0f : 1.0f;
  child.anchorMin = amin;
  child.anchorMax = amax;
  Vector2 p = child.anchoredPosition();
  p[axis] = axis == 0 ? pos + child.sizeDelta[axis] * child.pivot[axis]
                      : -pos - child.sizeDelta[axis] * (1.0f - child.pivot[axis]);
  child.set_anchoredPosition(p);
}
}  // namespace

RectTransform& HorizontalOrVerticalLayoutGroup::rect() const {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  return *rt;
}

void HorizontalOrVerticalLayoutGroup::CollectChildren() {
  rectChildren_.clear();
  for (auto& child : transform().children()) {
    if (!child->activeInHierarchy() || IgnoresLayout(*child)) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) rectChildren_.push_back(rt);
  }
  if (reverseArrangement) std::reverse(rectChildren_.begin(), rectChildren_.end());
}

// A child whose size is not controlled reports its sizeDelta as both min and preferred, so its
// slot does not shrink below it. Forced expansion still gives it flexible 1: the slot then grows
// while the child keeps its own size.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (!controlSize) {
    min = child.sizeDelta[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

float HorizontalOrVerticalLayoutGroup::AlignmentOnAxis(int axis) const {
  // The enum value is read as a 3 by 3 grid, column from the remainder and row from the quotient:
  // 5 gives 1.0 across and 0.5 down.
  int a = static_cast<int>(childAlignment);
  // Axis 1 counts from the top, as positions do.
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Padding is added here, so callers pass the size without it. With 400 available, no padding and
// 140 required, the surplus is 260 and alignment 0.5 starts the content at 130.
float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  float available = rect().rect().size()[axis];
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
  // True when working across the stack: the width of a column or the height of a row. There the
  // largest child decides the total instead of the sum.
  bool alongOtherAxis = vertical_ != (axis == 1);
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added a spacing after the last child too.
  if (!alongOtherAxis && !rectChildren_.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = std::max(totalMin, totalPreferred);
  totalFlexible_[axis] = totalFlexible;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  float size = rect().rect().size()[axis];
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  float alignment = AlignmentOnAxis(axis);
  float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  bool alongOtherAxis = vertical_ != (axis == 1);
  float innerSize = size - combinedPadding;

  if (alongOtherAxis) {
    for (RectTransform* child : rectChildren_) {
      float min, preferred, flexible;
      ChildSizes(*child, axis, min, preferred, flexible);
      // A child with flexible size fills the inner size; otherwise it stops at its preferred size.
      // With 270 inside the padding, min 0 and preferred 100, that gives 270 or 100.
      float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
      float start = StartOffset(axis, required);
      if (controlSize)
        SetChildAlongAxis(*child, axis, start, required);
      else
        SetChildAlongAxis(*child, axis, start + (required - child->sizeDelta[axis]) * alignment);
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float flexibleMultiplier = 0.0f;
  float surplus = size - totalPreferred_[axis];
  if (surplus > 0.0f) {
    // With nothing flexible the whole block moves by the alignment; otherwise the surplus is
    // divided per unit of flexible size and the block starts at the padding.
    if (totalFlexible_[axis] == 0.0f)
      pos = StartOffset(axis, totalPreferred_[axis] - combinedPadding);
    else if (totalFlexible_[axis] > 0.0f)
      flexibleMultiplier = surplus / totalFlexible_[axis];
  }
  // Below the preferred total, children shrink from preferred towards min together.
  float minMaxLerp = 0.0f;
  // Equal totals would divide by zero. A factor of 0 is right then, because no child's preferred
  // size is below its min, so equal totals mean that min and preferred agree for each child.
  if (totalMin_[axis] != totalPreferred_[axis])
    minMaxLerp = Mathf::Clamp01((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
    if (controlSize)
      SetChildAlongAxis(*child, axis, pos, childSize);
    else
      SetChildAlongAxis(*child, axis, pos + (childSize - child->sizeDelta[axis]) * alignment);
    pos += childSize + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::OnEnable() {
  if (World* w = world()) CanvasSystem::Of(*w).SetLayoutDirty();
}

void HorizontalOrVerticalLayoutGroup::OnDisable() {
  if (World* w = world()) CanvasSystem::Of(*w).SetLayoutDirty();
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildren();
  CalcAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }
void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0); }
void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1); }

}  // namespace eng
