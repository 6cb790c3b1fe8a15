/*
 * Shows one item and carries its merge rules and touch handling. Setup gives it data, which marks
 * it as a live item until a merge takes that data away. FixedUpdate glides it to targetPos, set by
 * the screen, unless a finger holds it; a tap goes back to the screen through onTryCollect.
 */
#include "ui/merge/ui_mergeable_item_slot.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/ui/pointer_event_data.h"
#include "toolkit/vibration/vibration_manager.h"

namespace Ovix::MoxaToolkit::UI {

void UIMergeableItemSlot::Setup(std::shared_ptr<MergeableItemData> itemData) {
  data_ = std::move(itemData);
  Refresh();
}

float UIMergeableItemSlot::ScaleFor(int32_t mult) const {
  const float span = scaleQtyMax - scaleQtyMin;
  // With the defaults, a multiplier of 9 gives t = 8 / 26, a scale of about 1.15. An empty range
  // gives scaleMin rather than dividing by zero.
  const float t = span == 0.0f ? 0.0f : std::clamp((static_cast<float>(mult) - scaleQtyMin) / span, 0.0f, 1.0f);
  return scaleMin + t * (scaleMax - scaleMin);
}

void UIMergeableItemSlot::Refresh() {
  if (!data_) return;
  if (eng::Image* i = thumb.get()) i->sprite = data_->sprite;
  if (TextWrapper* q = qty.get()) {
    // The longest text for a positive multiplier, X2147483647, takes 12 bytes with its terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "X%d", static_cast<int>(data_->mult));
    q->set_text(buf);
  }
  transform().set_localScale(eng::Vector3(ScaleFor(data_->mult)));
}

bool UIMergeableItemSlot::CanMerge(const UIMergeableItemSlot* other) const {
  return other && other != this && data_ && other->data_ && other->data_->type == data_->type &&
         other->data_->mult == data_->mult;
}

bool UIMergeableItemSlot::MergeWith(UIMergeableItemSlot* other) {
  if (!CanMerge(other)) return false;
  eng::Debug::Log("Merging " + ToString() + " with " + other->ToString());
  // Triples, saturating: a ring merged past 2^31 keeps its largest value rather than wrapping.
  data_->mult = data_->mult > INT32_MAX / 3 ? INT32_MAX : data_->mult * 3;
  Trigger("Merge");
  eng::Debug::Log("Result : " + ToString() + " ");
  // Destruction comes later, so clearing the data is what makes CanMerge and the screen's Exists
  // refuse this slot at once.
  other->data_.reset();  // no longer an item: never merged or collected again
  eng::Destroy(&other->gameObject());
  Refresh();
  Vibration::VibrationManager::Vibrate(Vibration::VibrationManager::VibrationType::SMALL);
  return true;
}

void UIMergeableItemSlot::OnStartCollect() { Trigger("Collect"); }

void UIMergeableItemSlot::OnCollect() { eng::Destroy(&gameObject(), destroyDelay); }

std::string UIMergeableItemSlot::ToString() const {
  std::string out = std::to_string(gameObject().InstanceId());
  out += ' ';
  if (data_) out += data_->type;
  out += " : x";
  out += std::to_string(data_ ? data_->mult : 0);
  return out;
}

void UIMergeableItemSlot::Trigger(const char* name) {
  if (eng::Animator* a = anim.get(); a && a->isActiveAndEnabled()) a->SetTrigger(name);
}

void UIMergeableItemSlot::FixedUpdate() {
  // OnDrag places the slot directly; gliding at the same time would pull it from the finger.
  if (dragging_) return;
  const eng::Vector3 p = eng::Vec3::SmoothDamp(transform().position(), targetPos, currentSpeed, smoothMoveTime,
                                               eng::Mathf::Infinity, eng::Time::fixedDeltaTime());
  transform().set_position(p);
}

void UIMergeableItemSlot::LateUpdate() {
  if (eng::Canvas* c = canvas.get()) c->sortingOrder = sortingOrder;
}

void UIMergeableItemSlot::OnBeginDrag(eng::PointerEventData&) {
  dragging_ = dragged_ = true;
  transform().SetAsLastSibling();  // drawn over the others while carried
}

void UIMergeableItemSlot::OnDrag(eng::PointerEventData& e) {
  if (dragging_) transform().set_position(eng::Vector3(e.position.x, e.position.y, 0.0f));
}

void UIMergeableItemSlot::OnEndDrag(eng::PointerEventData&) {
  dragging_ = false;
  targetPos = transform().position();  // stays where it was dropped
  // Without this, speed left from before the drag would push the slot off its drop point.
  currentSpeed = eng::Vector3(0.0f);
}

void UIMergeableItemSlot::OnPointerClick(eng::PointerEventData& e) {
  // dragged_ outlives OnEndDrag, so a click that follows a drag is still recognised and ignored.
  const bool wasDrag = dragged_ || e.dragging;
  dragged_ = false;
  if (wasDrag) return;
  if (onTryCollect) onTryCollect(this);
}

}  // namespace Ovix::MoxaToolkit::UI
