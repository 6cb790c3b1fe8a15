/*
 * Answers size queries for a rect one axis at a time, with axis 0 for width and axis 1 for height.
 * The width and height getters are inline forwards to the three axis queries, so a change in how a
 * size is worked out belongs in those queries alone.
 */
#pragma once

namespace eng {

class RectTransform;

// Sizes a rect asks for, combined over the layout elements on its object.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static float GetMinWidth(const RectTransform& r) { return GetMinSize(r, 0); }
  static float GetMinHeight(const RectTransform& r) { return GetMinSize(r, 1); }
  static float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
  static float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }
  static float GetFlexibleWidth(const RectTransform& r) { return GetFlexibleSize(r, 0); }
  static float GetFlexibleHeight(const RectTransform& r) { return GetFlexibleSize(r, 1); }
};

}  // namespace eng
