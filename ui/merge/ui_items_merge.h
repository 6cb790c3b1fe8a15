#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "ui/merge/i_merge_controller.h"
#include "ui/merge/item_merger.h"
#include "ui/merge/merge_session.h"
#include "ui/merge/ui_mergeable_item_slot.h"

namespace Ovix::MoxaToolkit::UI {

// The merge screen: items on a ring; two of a type and multiplier merge into one three times
// as large (dragged onto each other, tapped, or on their own in automatic mode); when nothing
// can merge, they fly one by one to the collect point and go to the session's source.
//
// The ring holds at most maxItems slots: an item added to a full ring is collected at once
// (its source is paid, nothing is lost) with a warning.
class UIItemsMerge : public eng::Behaviour, public IMergeController {
 public:
  struct MergePair {
    UIMergeableItemSlot* slot1 = nullptr;
    UIMergeableItemSlot* slot2 = nullptr;
    bool Valid() const { return slot1 && slot2; }
  };

  eng::ObjectRef<UIMergeableItemSlot> slotPrefab;
  eng::ObjectRef<eng::Transform> itemCont;
  eng::ObjectRef<eng::Transform> collectTargetPos;
  float radius = 300.0f;
  float mergeRadius = 60.0f;
  float attractRadius = 180.0f;
  eng::ObjectRef<eng::Image> mergeLine;
  eng::ObjectRef<eng::Animator> anim;  // "Start", "End"
  std::vector<eng::ObjectRef<ItemMerger>> registeredMerger;
  bool fullAutoMode = false;
  bool autoMerge = false;
  float slowCollectDelayBefore = 0.35f;
  float slowCollectDelayAfter = 0.12f;
  int32_t maxItems = 12;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("slotPrefab", slotPrefab);
    v("itemCont", itemCont);
    v("collectTargetPos", collectTargetPos);
    v("radius", radius);
    v("mergeRadius", mergeRadius);
    v("attractRadius", attractRadius);
    v("mergeLine", mergeLine);
    v("anim", anim);
    v("registeredMerger", registeredMerger);
    v("fullAutoMode", fullAutoMode);
    v("slowCollectDelayBefore", slowCollectDelayBefore);
    v("slowCollectDelayAfter", slowCollectDelayAfter);
    v("maxItems", maxItems);
  }

  // IMergeController
  MergeSession* CurrentMergeSession() override { return session_.get(); }
  bool HasSession() const { return session_ != nullptr; }
  bool CanStartNewSession() override { return !session_; }
  void StartMergeSession(std::shared_ptr<MergeSession> session) override;
  void AddItem(std::shared_ptr<MergeableItemData> item) override;
  void AutoMode(bool autoMode) override { fullAutoMode = autoMode; }

  // Slots on screen, in order of arrival.
  const std::vector<eng::ObjectRef<UIMergeableItemSlot>>& CurrentItems() const { return items_; }
  bool collecting() const { return collecting_; }
  UIMergeableItemSlot* mergingSlot() const { return mergingSlot_; }

  void SetupSection(const std::vector<ItemMerger*>& mergers);
  // Merges first when pairs remain; else collects everything, largest last.
  void CollectAll();
  void Hide() { gameObject().SetActive(false); }
  UIMergeableItemSlot* GetMergeableSlot(const UIMergeableItemSlot* slot) const;
  MergePair GetMergeablePair();
  void TryCollectSlot(UIMergeableItemSlot* slot);
  // Where slot i of n sits on the ring.
  eng::Vector3 RingPosition(size_t i, size_t n) const;

  void Update() override;
  void OnEnable() override;

 private:
  void LayoutRing();
  void DrawMergeLine(const MergePair& p);
  void StartCollect(std::vector<UIMergeableItemSlot*> list);
  std::vector<UIMergeableItemSlot*> SortedForCollect(const UIMergeableItemSlot* without) const;
  static bool Exists(const eng::ObjectRef<UIMergeableItemSlot>& s) { return s && s->data(); }
  eng::Routine CollectSequence();
  void Remove(UIMergeableItemSlot* slot);
  float WorldLength(float local) const;

  std::shared_ptr<MergeSession> session_;
  std::vector<eng::ObjectRef<UIMergeableItemSlot>> items_;
  std::vector<eng::ObjectRef<UIMergeableItemSlot>> collectingList_;
  UIMergeableItemSlot* mergingSlot_ = nullptr;             // this frame's only
  eng::ObjectRef<UIMergeableItemSlot> forced1_, forced2_;  // the pair a tap chose
  bool collecting_ = false;
};

}  // namespace Ovix::MoxaToolkit::UI
