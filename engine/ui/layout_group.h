/*
 * Declares a row and a column layout as one class whose constructor flag picks the stacking axis.
 * The group is on both sides of layout: it reports totals measured from its children, so that a
 * parent group can size it in turn, and it sets the rects of those children. The totals and the
 * child list are filled by the calculation passes and read by the placing passes, so the getters
 * show the last calculation, not later changes to the fields.
 */
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/text_anchor.h"

namespace eng {

class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  template <class V>
  void Reflect(V& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
  }
};

// Places its active children in a row (horizontal) or a column (vertical), in sibling order,
// from the top-left inside the padding. Children get min/preferred sizes first, then the space
// left over is shared by flexible size (childForceExpand counts every child as flexible).
class HorizontalOrVerticalLayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
 public:
  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // When off, the group positions children on that axis but leaves their size to them.
  bool childControlWidth = true;
  bool childControlHeight = true;
  // Gives each child a flexible size of at least 1; one that asks for 3 still gets three times the
  // share of a child at 1.
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("padding", padding);
    v("spacing", spacing);
    v("childAlignment", childAlignment);
    v("childControlWidth", childControlWidth);
    v("childControlHeight", childControlHeight);
    v("childForceExpandWidth", childForceExpandWidth);
    v("childForceExpandHeight", childForceExpandHeight);
    v("reverseArrangement", reverseArrangement);
  }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void OnEnable() override;
  void OnDisable() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  // The totals include the padding. An empty group without padding reports 0, which counts as set,
  // unlike the interface's -1.
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  // Children that take part: active, with a rect, not ignoring layout.
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  void CollectChildren();
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);
  void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float AlignmentOnAxis(int axis) const;
  RectTransform& rect() const;

  bool vertical_;
  // Borrowed pointers, valid while those children and their rects exist; rebuilt at each
  // horizontal calculation.
  std::vector<RectTransform*> rectChildren_;
  // Index 0 is horizontal, 1 vertical.
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace eng
