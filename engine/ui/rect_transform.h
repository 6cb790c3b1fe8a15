#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/types.h"

namespace eng {

// A rectangle laid out inside its parent's rectangle. It drives the object's Transform: the
// local x/y position follows the anchors, pivot and anchored position whenever the parent's
// rectangle changes; code that writes the Transform directly moves the anchored position.
// On a screen-space canvas one world unit is one screen pixel, origin bottom-left.
class RectTransform : public Component {
 public:
  // Stored fields (reflected). Writing them directly is fine: the next sync applies them.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};

  template <class V>
  void Reflect(V& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition_);
    v("sizeDelta", sizeDelta);
  }

  Vector2 anchoredPosition() const;
  void set_anchoredPosition(const Vector2& p);
  Vector3 anchoredPosition3D() const;
  void set_anchoredPosition3D(const Vector3& p);
  void set_anchorMin(const Vector2& a);
  void set_anchorMax(const Vector2& a);
  void set_pivot(const Vector2& p);
  void set_sizeDelta(const Vector2& s);

  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void set_offsetMin(const Vector2& v);
  void set_offsetMax(const Vector2& v);

  // In local space: (x, y) = -pivot * size.
  Rect rect() const;
  // Sets the size along one axis (0 = x, 1 = y) whatever the anchors are.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Places the rect at an inset from one parent edge, with a size (anchors move to that edge).
  enum class Edge { Left, Right, Top, Bottom };
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Corners in world space (screen pixels on an overlay canvas): bottom-left, top-left,
  // top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;
  // Screen-space bounding box of the world corners.
  Rect worldRect() const;
  // Whether a screen point lies inside the rect (through rotation and scale).
  bool ContainsScreenPoint(const Vector2& screenPoint) const;
  // Screen point to this rect's local space; false when the rect is degenerate.
  bool ScreenPointToLocal(const Vector2& screenPoint, Vector2& local) const;

  // The parent's RectTransform, or null at a root (a canvas, or a rect under a plain node).
  RectTransform* parentRect() const;

  // Brings the Transform up to date with the parent's rect (adopting code-written positions
  // first). The canvas calls it top-down every frame; call it to read positions at once.
  void Sync();
  // Sync for this rect and everything below it.
  void ForceUpdateRectTransforms();
  // Sync for a caller that already holds the parent rect (null at a root) and its size, as the
  // canvas walk does; returns this rect's size.
  Vector2 SyncUnder(const RectTransform* parent, const Vector2& parentSize);

 private:
  Vector2 AnchorReference(const Rect& parent) const;
  void AdoptExternalPosition() const;
  void Apply();
  void ApplyAt(const Vector2& anchorReference);

  mutable Vector2 anchoredPosition_{0.0f, 0.0f};
  mutable Vector2 lastWritten_{0.0f, 0.0f};  // local x/y this rect last wrote to the Transform
  mutable bool applied_ = false;             // has written the Transform at least once
};

}  // namespace eng
