#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "ui/merge/mergeable_item_data.h"
#include "ui/widgets/text_wrapper.h"

namespace Ovix::MoxaToolkit::UI {

// One item on the ring: its icon and "X<mult>", sized by its multiplier; it glides to where the
// screen sends it, follows a dragging finger, and asks to be collected when tapped.
class UIMergeableItemSlot : public eng::Behaviour,
                            public eng::IBeginDragHandler,
                            public eng::IDragHandler,
                            public eng::IEndDragHandler,
                            public eng::IPointerClickHandler,
                            public eng::IPointerDownHandler {
 public:
  eng::ObjectRef<eng::Image> thumb;
  eng::ObjectRef<TextWrapper> qty;
  eng::ObjectRef<eng::Animator> anim;  // "Merge", "Collect"
  float destroyDelay = 0.4f;
  float scaleMin = 1.0f;
  float scaleMax = 1.5f;
  float scaleQtyMin = 1.0f;
  float scaleQtyMax = 27.0f;
  eng::ObjectRef<eng::Canvas> canvas;
  int32_t sortingOrder = 0;
  float smoothMoveTime = 0.12f;
  eng::Vector3 targetPos{0.0f};
  eng::Vector3 currentSpeed{0.0f};
  std::function<void(UIMergeableItemSlot*)> onTryCollect;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("thumb", thumb);
    v("qty", qty);
    v("anim", anim);
    v("destroyDelay", destroyDelay);
    v("scaleMin", scaleMin);
    v("scaleMax", scaleMax);
    v("scaleQtyMin", scaleQtyMin);
    v("scaleQtyMax", scaleQtyMax);
    v("canvas", canvas);
    v("sortingOrder", sortingOrder);
    v("smoothMoveTime", smoothMoveTime);
  }

  const std::shared_ptr<MergeableItemData>& data() const { return data_; }
  bool Dragging() const { return dragging_; }

  void Setup(std::shared_ptr<MergeableItemData> itemData);
  void Refresh();
  void SetTargetPos(const eng::Vector3& pos) { targetPos = pos; }
  bool CanMerge(const UIMergeableItemSlot* other) const;
  // This slot stays and triples; the other goes at the end of the frame.
  bool MergeWith(UIMergeableItemSlot* other);
  void OnStartCollect();
  void OnCollect();
  // "<id> <type> : x<mult>".
  std::string ToString() const;
  // The scale a multiplier gives, within [scaleMin, scaleMax].
  float ScaleFor(int32_t mult) const;

  void FixedUpdate() override;
  void LateUpdate() override;
  void OnBeginDrag(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnEndDrag(eng::PointerEventData& e) override;
  void OnPointerClick(eng::PointerEventData& e) override;
  void OnPointerDown(eng::PointerEventData&) override { dragged_ = false; }

 private:
  void Trigger(const char* name);
  std::shared_ptr<MergeableItemData> data_;
  bool dragging_ = false;
  bool dragged_ = false;  // the gesture under way was a drag: its release is no tap
};

}  // namespace Ovix::MoxaToolkit::UI
