#pragma once
#include "engine/core/event.h"
#include "engine/core/reflect_refs.h"
#include "engine/math/rect.h"
#include "engine/ui/enum_io.h"
#include "engine/ui/event_interfaces.h"

namespace eng {

class RectTransform;

// Drags its content inside the viewport. Elastic lets the content be pulled past the edges
// (with growing resistance) and springs back; Clamped stops at the edges; inertia keeps a
// released drag gliding, slowed by decelerationRate (velocity factor per second).
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ObjectRef<RectTransform> content;
  ObjectRef<RectTransform> viewport;  // this object's rect when unset
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;
  Event<Vector2> onValueChanged;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
  }

  // 0 = content at its left/bottom end in view, 1 = right/top end.
  Vector2 normalizedPosition();
  void set_normalizedPosition(const Vector2& p);
  float horizontalNormalizedPosition();
  float verticalNormalizedPosition();
  void set_horizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
  void set_verticalNormalizedPosition(float v) { SetNormalized(v, 1); }
  Vector2 velocity() const { return velocity_; }
  void set_velocity(const Vector2& v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  void StopMovement() { velocity_ = Vector2(0.0f); }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* viewRect() const;
  void UpdateBounds();
  Vector2 CalculateOffset(const Vector2& delta) const;
  void SetContentAnchoredPosition(Vector2 p);
  void SetNormalized(float value, int axis);
  float Normalized(int axis);

  Rect viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
  Vector2 velocity_{0.0f};
  Vector2 pointerStart_{0.0f};
  Vector2 contentStart_{0.0f};
  Vector2 prevPosition_{0.0f};
  bool dragging_ = false;
  bool hasPrev_ = false;
};

}  // namespace eng

ENG_NAMED_ENUM_IO(eng::ScrollRect::MovementType, "Unrestricted", "Elastic", "Clamped");
