/*
 * Moves a content rect inside a view rect by drag, glide and spring-back, and converts its
 * position to and from a 0..1 fraction. UpdateBounds measures both rects in the view's local
 * space, and the offset and fraction code reads those cached bounds, so a refresh has to come
 * first. Drag events place the content from the pointer. LateUpdate samples velocity while a drag
 * lasts, springs or glides afterwards, and raises onValueChanged when bounds or position differ
 * from the last recorded ones.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {
// Resistance past the edge: the further the pull, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
  // The guard avoids dividing by an empty view. A pull of 100 in a view of 400 gives (1 - 1 /
  // 1.1375) * 400, about 48, and the result stays below viewSize however long the pull.
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  if (!view) return;
  viewBounds_ = view->rect();
  if (!c) {
    contentBounds_ = Rect();
    return;
  }
  // Content corners in the viewport's space.
  auto corners = c->GetWorldCorners();
  Matrix4x4 toView = view->transform().worldToLocalMatrix();
  // Starts inverted so that the first corner replaces both limits.
  Vector2 mn(1e30f), mx(-1e30f);
  for (auto& p : corners) {
    Vector2 q(toView * Vector4(p, 1.0f));
    mn = glm::min(mn, q);
    mx = glm::max(mx, q);
  }
  Vector2 size = mx - mn, centre = (mn + mx) * 0.5f;
  // Content smaller than the view behaves as if it filled it, anchored at its pivot.
  Vector2 excess = viewBounds_.size() - size;
  for (int a = 0; a < 2; ++a) {
    if (excess[a] > 0.0f) {
      // Keeps the pivot's side in place while the size grows: for a view of 400, content of 200
      // and pivot 1, the centre drops by 100 and the top edge stays where it was.
      centre[a] -= excess[a] * (c->pivot[a] - 0.5f);
      size[a] = viewBounds_.size()[a];
    }
  }
  contentBounds_ = Rect(centre - size * 0.5f, size);
}

// Returns the correction that closes a gap at a view edge once the content has moved by delta.
// UpdateBounds made the content at least as large as the view, so beyond rounding only one edge
// per axis can have a gap.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 mn = contentBounds_.min() + delta, mx = contentBounds_.max() + delta;
  if (horizontal) {
    float maxOffset = viewBounds_.xMax() - mx.x, minOffset = viewBounds_.xMin() - mn.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    float maxOffset = viewBounds_.yMax() - mx.y, minOffset = viewBounds_.yMin() - mn.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p != cur) {
    c->set_anchoredPosition(p);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = viewRect();
  if (!isActiveAndEnabled() || !view || !content) return;
  UpdateBounds();
  // Failing here leaves dragging_ false, so OnDrag ignores the rest of the gesture.
  if (!view->ScreenPointToLocal(e.position, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = viewRect();
  if (!dragging_ || !isActiveAndEnabled() || !view || !content) return;
  Vector2 local;
  if (!view->ScreenPointToLocal(e.position, local)) return;
  UpdateBounds();
  // Measured from the drag's start instead of summing steps, so clamping or resistance in one
  // event doesn't build up in the next.
  Vector2 pos = contentStart_ + (local - pointerStart_);
  // The bounds describe the content's current place, hence the difference and not pos itself.
  Vector2 offset = CalculateOffset(pos - content->anchoredPosition());
  // Puts pos exactly on the edge; Elastic then gives part of the pull back. At 100 past the edge
  // of a 400 view, the content ends about 48 past it.
  pos += offset;
  if (movementType == MovementType::Elastic) {
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0.0f) pos[a] -= RubberDelta(offset[a], viewBounds_.size()[a]);
  }
  SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2(0.0f);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  World* w = world();
  float dt = w ? w->time().unscaledDeltaTime : 0.0f;
  UpdateBounds();
  Vector2 offset = CalculateOffset(Vector2(0.0f));
  if (!dragging_ && dt > 0.0f && (offset != Vector2(0.0f) || velocity_ != Vector2(0.0f))) {
    Vector2 pos = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
        float speed = velocity_[a];
        // The target is the edge itself, and speed carries the spring's velocity over to the next
        // frame.
        pos[a] = Mathf::SmoothDamp(pos[a], pos[a] + offset[a], speed, elasticity, Mathf::Infinity, dt);
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        velocity_[a] = speed;
      } else if (inertia) {
        // Raising to dt makes the decay independent of frame rate: two half-second steps slow the
        // glide as much as one full second. The cutoff below ends it at exact zero.
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
        pos[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
    SetContentAnchoredPosition(pos);
  }
  if (dragging_ && inertia && dt > 0.0f) {
    Vector2 v = (c->anchoredPosition() - prevPosition_) / dt;
    // Smooths the release speed: a 0.02 s frame takes 20% of the new sample, and frames of 0.1 s
    // or longer take all of it.
    velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10.0f);
  }
  if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      c->anchoredPosition() != prevPosition_) {
    // The first pass only records. Storing after the call means that a move made by a listener
    // counts as already seen.
    if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
  }
}

float ScrollRect::Normalized(int axis) {
  UpdateBounds();
  float cs = contentBounds_.size()[axis], vs = viewBounds_.size()[axis];
  float cmin = contentBounds_.min()[axis], vmin = viewBounds_.min()[axis];
  // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
  if (cs <= vs || std::abs(cs - vs) < 1e-4f) return vmin > cmin ? 1.0f : 0.0f;
  return (vmin - cmin) / (cs - vs);
}

float ScrollRect::horizontalNormalizedPosition() { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() { return Normalized(1); }
Vector2 ScrollRect::normalizedPosition() { return Vector2(Normalized(0), Normalized(1)); }

void ScrollRect::set_normalizedPosition(const Vector2& p) {
  SetNormalized(p.x, 0);
  SetNormalized(p.y, 1);
}

// Accepts values outside 0..1, which place the content past its ends, and ignores the horizontal
// and vertical switches. A real move also stops the glide on that axis.
void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  // With content 1200 and view 400, hidden is 800: value 1 puts the content's minimum 800 below
  // the view's, value 0 lines them up.
  float targetMin = viewBounds_.min()[axis] - value * hidden;
  // Move the content by how far its bounds' minimum is from where it should be (the content
  // is expected to be a child of the viewport, so view space is its parent's space).
  Vector2 p = c->anchoredPosition();
  float shift = targetMin - contentBounds_.min()[axis];
  if (std::abs(shift) > 0.01f) {
    p[axis] += shift;
    c->set_anchoredPosition(p);
    velocity_[axis] = 0.0f;
    UpdateBounds();
  }
}

}  // namespace eng
