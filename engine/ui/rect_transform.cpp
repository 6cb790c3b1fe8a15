/*
 * Converts anchors, pivot, size and anchored position into the Transform's local x/y, and converts
 * positions written to the Transform by other code back into an anchored position. lastWritten_
 * links the two directions: a local position that differs from it counts as an outside write. The
 * setters therefore adopt such a write first, then change their field, then call Apply. Sizes come
 * from the stored fields up the parent chain, not from the Transform.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace eng {

namespace {
Vector2 Lerp2(const Vector2& a, const Vector2& b, const Vector2& t) { return a + (b - a) * t; }
}  // namespace

// Looks only at the direct parent, so a plain node in between makes this rect a root.
RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Recurses up to the root on each call. With a parent 400 wide, anchors 0 to 1 and a sizeDelta of
// -20, the width is 400 * 1 - 20 = 380.
Rect RectTransform::rect() const {
  Vector2 size = sizeDelta;
  if (RectTransform* p = parentRect()) size += p->rect().size() * (anchorMax - anchorMin);
  return Rect(-pivot * size, size);
}

// The point in the parent's local space from which anchoredPosition_ is measured. When the anchors
// differ, the pivot picks the point between them. For a 400x300 parent with a centred pivot, its
// rect starts at (-200, -150), so anchors at (1, 1) give (200, 150).
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  return parent.position() + parent.size() * Lerp2(anchorMin, anchorMax, pivot);
}

void RectTransform::AdoptExternalPosition() const {
  // Until the first apply, lastWritten_ holds nothing meaningful, and adopting would replace a
  // loaded anchored position with whatever the Transform holds.
  if (!applied_) return;
  Vector2 local(transform().localPosition());
  if (local == lastWritten_) return;
  RectTransform* p = parentRect();
  anchoredPosition_ = local - (p ? AnchorReference(p->rect()) : Vector2(0.0f));
  lastWritten_ = local;
}

void RectTransform::Apply() {
  RectTransform* p = parentRect();
  ApplyAt(p ? AnchorReference(p->rect()) : Vector2(0.0f));
}

void RectTransform::ApplyAt(const Vector2& anchorReference) {
  Vector2 xy = anchoredPosition_ + anchorReference;
  Transform& t = transform();
  Vector3 lp = t.localPosition();
  // Only x and y belong to the layout; z is carried over from the Transform.
  if (lp.x != xy.x || lp.y != xy.y) t.set_localPosition(Vector3(xy, lp.z));
  lastWritten_ = xy;
  applied_ = true;
}

void RectTransform::Sync() {
  if (!parentRect()) {
    // A root rect (a canvas, or a rect under a plain node) has nothing to lay out against:
    // its Transform is the truth.
    anchoredPosition_ = lastWritten_ = Vector2(transform().localPosition());
    applied_ = true;
    return;
  }
  // Applying first would overwrite an outside move before it could be read.
  AdoptExternalPosition();
  Apply();
}

Vector2 RectTransform::SyncUnder(const RectTransform* p, const Vector2& parentSize) {
  if (!p) {
    anchoredPosition_ = lastWritten_ = Vector2(transform().localPosition());
    applied_ = true;
    return sizeDelta;
  }
  // Rebuilds the parent's rect from the size passed in, which spares the walk up the chain that
  // rect() makes.
  Vector2 ref = AnchorReference(Rect(-p->pivot * parentSize, parentSize));
  if (applied_) {
    Vector2 local(transform().localPosition());
    // lastWritten_ can stay stale here because ApplyAt sets it right below.
    if (local != lastWritten_) anchoredPosition_ = local - ref;
  }
  ApplyAt(ref);
  return sizeDelta + parentSize * (anchorMax - anchorMin);
}

// Stops at a child without a RectTransform, so rects beneath such a node are not reached.
void RectTransform::ForceUpdateRectTransforms() {
  Sync();
  for (auto& child : transform().children())
    if (auto* rt = child->GetComponent<RectTransform>()) rt->ForceUpdateRectTransforms();
}

Vector2 RectTransform::anchoredPosition() const {
  AdoptExternalPosition();
  return anchoredPosition_;
}

void RectTransform::set_anchoredPosition(const Vector2& p) {
  AdoptExternalPosition();
  anchoredPosition_ = p;
  Apply();
}

Vector3 RectTransform::anchoredPosition3D() const { return Vector3(anchoredPosition(), transform().localPosition().z); }

void RectTransform::set_anchoredPosition3D(const Vector3& p) {
  set_anchoredPosition(Vector2(p));
  // Read after the x/y update, so that writing z keeps the new position.
  Vector3 lp = transform().localPosition();
  if (lp.z != p.z) transform().set_localPosition(Vector3(lp.x, lp.y, p.z));
}

void RectTransform::set_anchorMin(const Vector2& a) {
  // Has to run while the old anchors are in place: an outside move is converted with the current
  // reference point, and the new anchors would give a different one.
  AdoptExternalPosition();
  anchorMin = a;
  Apply();
}

void RectTransform::set_anchorMax(const Vector2& a) {
  AdoptExternalPosition();
  anchorMax = a;
  Apply();
}

void RectTransform::set_pivot(const Vector2& p) {
  AdoptExternalPosition();
  pivot = p;
  Apply();
}

void RectTransform::set_sizeDelta(const Vector2& s) {
  AdoptExternalPosition();
  sizeDelta = s;
  Apply();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta * (Vector2(1.0f) - pivot); }

// Moves the lower-left corner and keeps the upper-right one fixed. With pivot 0.5, zero size and
// position, and v = 10, sizeDelta becomes -10 and the position 5, so offsetMin is 10 and offsetMax
// stays 0.
void RectTransform::set_offsetMin(const Vector2& v) {
  Vector2 offset = v - offsetMin();
  AdoptExternalPosition();
  sizeDelta -= offset;
  anchoredPosition_ += offset * (Vector2(1.0f) - pivot);
  Apply();
}

void RectTransform::set_offsetMax(const Vector2& v) {
  Vector2 offset = v - offsetMax();
  AdoptExternalPosition();
  sizeDelta += offset;
  // The opposite corner stays fixed here, so the pivot point moves by the pivot's share of the
  // change.
  anchoredPosition_ += offset * pivot;
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  AdoptExternalPosition();
  float parentSize = 0.0f;
  if (RectTransform* p = parentRect()) parentSize = p->rect().size()[axis];
  // The anchors already contribute their span of the parent. For a size of 120 in a parent 400
  // wide with anchors 0 to 1, sizeDelta is 120 - 400 = -280.
  sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
  Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  AdoptExternalPosition();
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.0f : 0.0f;
  anchorMin[axis] = anchor;
  anchorMax[axis] = anchor;
  sizeDelta[axis] = size;
  // Measures from the edge to the pivot. Top with inset 5, size 50 and pivot 0.5 gives -5 - 25 =
  // -30, so in a parent 300 tall the rect spans 245 to 295.
  anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot[axis]) : inset + size * pivot[axis];
  Apply();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
          Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto c = GetLocalCorners();
  const Matrix4x4& m = transform().localToWorldMatrix();
  for (auto& p : c) p = Vector3(m * Vector4(p, 1.0f));
  return c;
}

Rect RectTransform::worldRect() const {
  auto c = GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool RectTransform::ScreenPointToLocal(const Vector2& screenPoint, Vector2& local) const {
  // The overlay canvas maps world x/y to screen pixels, so the screen point is a world point
  // on the rect's plane; solve the 2D affine map of the rect's x/y axes.
  const Matrix4x4& m = transform().localToWorldMatrix();
  Vector2 ax(m[0]), ay(m[1]), o(m[3]);
  float det = ax.x * ay.y - ax.y * ay.x;
  // The axes are parallel or collapsed, for example by a zero scale, so there is no inverse; local
  // is left unwritten.
  if (std::abs(det) < 1e-12f) return false;
  Vector2 d = screenPoint - o;
  local = Vector2((d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det);
  return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
  Vector2 local;
  if (!ScreenPointToLocal(screenPoint, local)) return false;
  Rect r = rect();
  // Edges count as inside, so a point on the border shared by two rects hits both.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace eng
