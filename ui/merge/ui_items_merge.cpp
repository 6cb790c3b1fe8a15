/*
 * Runs the merge ring from a session's first item to its end. SetupSection ties sources to the
 * screen; a source then starts a session and adds items, each shown by a cloned slot. Update picks
 * a pair every frame, glides one slot to the other and merges them when close. When automatic mode
 * finds no pair, or a tap asks for it, a coroutine flies slots to the collect point and pays them
 * through session_. A set session_ means a run is under way; it is released once the ring is empty
 * after a collect.
 */
#include "ui/merge/ui_items_merge.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/pooling/transform_extensions.h"

namespace Ovix::MoxaToolkit::UI {

void UIItemsMerge::SetupSection(const std::vector<ItemMerger*>& mergers) {
  gameObject().SetActive(false);
  for (ItemMerger* m : mergers) {
    if (!m) continue;
    const bool known = std::any_of(registeredMerger.begin(), registeredMerger.end(),
                                   [m](const eng::ObjectRef<ItemMerger>& r) { return r.get() == m; });
    if (known) continue;
    m->SetupController(this, this);
    registeredMerger.emplace_back(m);
  }
  // Drops entries whose source has been destroyed.
  std::erase_if(registeredMerger, [](const eng::ObjectRef<ItemMerger>& r) { return !r; });
}

void UIItemsMerge::StartMergeSession(std::shared_ptr<MergeSession> session) {
  eng::Debug::Log("UIMerge : StartMergeSession");
  session_ = std::move(session);
  // Must be cleared before SetActive below: activation runs OnEnable, which would resume the
  // previous collect against the new session.
  collecting_ = false;
  autoMerge = false;
  items_.clear();
  collectingList_.clear();
  forced1_.Reset(nullptr);
  forced2_.Reset(nullptr);
  // Removes slots of an earlier run that may still be waiting out their destroy delay.
  if (eng::Transform* c = itemCont.get()) Pooling::TransformExtensions::ClearChildren(*c);
  gameObject().SetActive(true);
  if (eng::Animator* a = anim.get(); a && a->isActiveAndEnabled()) a->SetTrigger("Start");
}

void UIItemsMerge::AddItem(std::shared_ptr<MergeableItemData> item) {
  if (!item) return;
  // A maxItems of zero or less means no limit.
  if (maxItems > 0 && static_cast<int32_t>(items_.size()) >= maxItems) {
    // No free place on the ring: the item is not lost, it goes to its source at once.
    eng::Debug::LogWarning("UIMerge : the ring is full (" + std::to_string(maxItems) + " items); " +
                               MergeSession::Describe(*item) + " is collected at once",
                           this);
    if (session_) session_->CollectItem(*item);
    return;
  }
  UIMergeableItemSlot* prefab = item->customSlot ? item->customSlot.get() : slotPrefab.get();
  eng::Transform* cont = itemCont.get();
  if (!prefab || !cont) {
    eng::Debug::LogError("UIMerge : no slot template or container to show " + MergeSession::Describe(*item), this);
    if (session_) session_->CollectItem(*item);
    return;
  }
  UIMergeableItemSlot* slot = eng::Instantiate(*prefab, cont);
  // A new slot starts at the centre, and LayoutRing then sends it outwards.
  slot->transform().set_position(cont->position());
  slot->targetPos = cont->position();
  slot->Setup(std::move(item));
  slot->onTryCollect = [this](UIMergeableItemSlot* s) { TryCollectSlot(s); };
  items_.emplace_back(slot);
  // The angle step depends on the count, so every slot gets a new target.
  LayoutRing();
}

// Converts a length in the screen's own units to world units, so the radii follow the canvas
// scale: 300 at scale 0.5 becomes 150.
float UIItemsMerge::WorldLength(float local) const {
  return glm::length(transform().TransformVector(eng::Vector3(local, 0.0f, 0.0f)));
}

// The step is a whole number of degrees, so the last gap takes the remainder: eleven slots stand
// 32 degrees apart, slot 10 at 320, leaving 40 back to slot 0. An n of zero gives angle 0 instead
// of a division by zero.
eng::Vector3 UIItemsMerge::RingPosition(size_t i, size_t n) const {
  const eng::Transform* c = itemCont.get();
  const eng::Vector3 centre = c ? c->position() : transform().position();
  const float r = WorldLength(radius);
  const int step = n ? 360 / static_cast<int>(n) : 0;
  const float a = glm::radians(static_cast<float>(step * static_cast<int>(i)));
  return centre + eng::Vector3(r * std::cos(a), r * std::sin(a), 0.0f);
}

void UIItemsMerge::LayoutRing() {
  for (size_t i = 0; i < items_.size(); ++i)
    if (UIMergeableItemSlot* s = items_[i].get()) s->SetTargetPos(RingPosition(i, items_.size()));
}

// Returns the first match in order of arrival. The slot itself may be in the list, since CanMerge
// refuses it; it must not be null.
UIMergeableItemSlot* UIItemsMerge::GetMergeableSlot(const UIMergeableItemSlot* slot) const {
  for (const auto& s : items_)
    if (Exists(s) && slot->CanMerge(s.get())) return s.get();
  return nullptr;
}

// Not const, because it forgets a tapped pair that can no longer merge. Slot1 is the one that will
// move and survive.
UIItemsMerge::MergePair UIItemsMerge::GetMergeablePair() {
  // A pair chosen by a tap goes first while it can still merge (one of them may have merged
  // with a third since).
  if (Exists(forced1_) && Exists(forced2_) && forced1_->CanMerge(forced2_.get()))
    return {forced1_.get(), forced2_.get()};
  forced1_.Reset(nullptr);
  forced2_.Reset(nullptr);
  for (const auto& s : items_)
    if (Exists(s))
      if (UIMergeableItemSlot* partner = GetMergeableSlot(s.get())) return {s.get(), partner};
  return {};
}

// Also sweeps out references to destroyed slots.
void UIItemsMerge::Remove(UIMergeableItemSlot* slot) {
  std::erase_if(items_, [slot](const eng::ObjectRef<UIMergeableItemSlot>& s) { return !s || s.get() == slot; });
}

void UIItemsMerge::Update() {
  if (!session_ && items_.empty()) {
    DrawMergeLine({});
    return;
  }
  if (fullAutoMode) autoMerge = true;
  // A raw pointer, found afresh each frame so that it never outlives a destroyed slot.
  mergingSlot_ = nullptr;
  for (const auto& s : items_)
    if (Exists(s) && s->Dragging()) {
      mergingSlot_ = s.get();
      // Comes after the fullAutoMode line so that a drag wins for as long as it lasts; the first
      // frame after it sets autoMerge again.
      autoMerge = false;  // the player takes over
      break;
    }
  const MergePair p = GetMergeablePair();
  // GetMergeablePair has already cleared a stale choice, so a match with forced1_ means the tapped
  // pair is still good. It then merges even with autoMerge off.
  const bool forced = p.Valid() && p.slot1 == forced1_.get();
  if (!mergingSlot_ && !collecting_ && (autoMerge || forced)) {
    if (!p.Valid()) {
      CollectAll();
    } else {
      p.slot1->SetTargetPos(p.slot2->transform().position());
      mergingSlot_ = p.slot1;
    }
  }
  DrawMergeLine(p);

  if (UIMergeableItemSlot* m = mergingSlot_) {
    const float rM = WorldLength(mergeRadius), rA = WorldLength(attractRadius);
    const eng::Vector3 at = m->transform().position();
    for (const auto& ref : items_) {
      UIMergeableItemSlot* s = ref.get();
      if (!Exists(ref) || !m->CanMerge(s)) continue;
      const float d = glm::distance(at, s->transform().position());
      if (d < rM) {
        m->MergeWith(s);
        // Changes the list being iterated, so the loop must break straight after.
        Remove(s);
        LayoutRing();
        break;
      }
      // Within the attract radius the partner comes to meet the moving slot.
      if (d < rA) s->SetTargetPos(at);
    }
  }
}

void UIItemsMerge::DrawMergeLine(const MergePair& p) {
  eng::Image* line = mergeLine.get();
  if (!line) return;
  if (!p.Valid()) {
    if (line->enabled()) line->set_enabled(false);
    return;
  }
  if (!line->enabled()) line->set_enabled(true);
  // World positions: the line sits outside the ring's container, which a new session empties.
  const eng::Vector3 a = p.slot1->transform().position(), b = p.slot2->transform().position();
  const eng::Vector3 d = b - a;
  eng::Transform& t = line->transform();
  const eng::Transform* parent = t.parent();
  // sizeDelta is in the parent's units: a world distance of 200 under scale 0.5 needs a height of
  // 400. The lower bound avoids dividing by zero.
  const float scale = parent ? std::max(parent->lossyScale().y, 1e-6f) : 1.0f;
  if (auto* rt = line->gameObject().GetComponent<eng::RectTransform>())
    rt->set_sizeDelta(eng::Vector2(rt->sizeDelta.x, glm::length(d) / scale));
  // The line's length runs along its y axis, so a partner straight above gives 0 degrees and one
  // to the right gives -90.
  t.set_localEulerAngles(eng::Vector3(0.0f, 0.0f, glm::degrees(std::atan2(-d.x, d.y))));
  t.set_position((a + b) * 0.5f);
}

// With a partner, the tap only records the pair and Update does the merging. Without one, it
// collects the whole ring if no pair is left, or just this slot if others can still merge.
void UIItemsMerge::TryCollectSlot(UIMergeableItemSlot* slot) {
  if (collecting_ || !slot || !slot->data()) return;
  if (UIMergeableItemSlot* partner = GetMergeableSlot(slot)) {
    forced1_.Reset(slot);
    forced2_.Reset(partner);
    return;
  }
  if (!GetMergeablePair().Valid()) {
    std::vector<UIMergeableItemSlot*> all = SortedForCollect(slot);
    all.push_back(slot);  // taken from the back: the tapped one goes first
    StartCollect(std::move(all));
  } else {
    StartCollect({slot});
  }
}

// Largest first, because CollectSequence takes from the back. The sort is stable: arrivals 1a, 3,
// 1b become 3, 1a, 1b and are paid 1b, 1a, 3.
std::vector<UIMergeableItemSlot*> UIItemsMerge::SortedForCollect(const UIMergeableItemSlot* without) const {
  std::vector<UIMergeableItemSlot*> list;
  for (const auto& s : items_)
    if (Exists(s) && s.get() != without) list.push_back(s.get());
  std::stable_sort(list.begin(), list.end(), [](const UIMergeableItemSlot* a, const UIMergeableItemSlot* b) {
    return a->data()->mult > b->data()->mult;
  });
  return list;
}

void UIItemsMerge::CollectAll() {
  if (collecting_ || items_.empty()) return;
  if (GetMergeablePair().Valid()) {
    // Update calls CollectAll again once automatic merging runs out of pairs.
    autoMerge = true;  // merge first
    return;
  }
  StartCollect(SortedForCollect(nullptr));
}

void UIItemsMerge::StartCollect(std::vector<UIMergeableItemSlot*> list) {
  if (collecting_) return;
  collectingList_.clear();
  for (UIMergeableItemSlot* s : list) collectingList_.emplace_back(s);
  collecting_ = true;
  StartCoroutine(CollectSequence());
}

void UIItemsMerge::OnEnable() {
  // A collect cut short by the screen's deactivation goes on where it stopped.
  if (collecting_ && session_) StartCoroutine(CollectSequence());
}

eng::Routine UIItemsMerge::CollectSequence() {
  collecting_ = true;
  while (!collectingList_.empty()) {
    // The lowest multipliers first, the largest last. An item leaves the ring as it starts to
    // fly (nothing merges with it on the way) and is paid once, when it arrives; it leaves the
    // list only then, so a sequence cut short pays it when it goes on.
    eng::ObjectRef<UIMergeableItemSlot> ref = collectingList_.back();
    UIMergeableItemSlot* slot = ref.get();
    if (!slot || !slot->data()) {
      collectingList_.pop_back();
      continue;
    }
    Remove(slot);
    if (eng::Transform* target = collectTargetPos.get()) slot->SetTargetPos(target->position());
    slot->OnStartCollect();
    co_await eng::WaitForSeconds(slowCollectDelayBefore);
    // Read again after the wait, during which the slot may have been destroyed.
    slot = ref.get();
    if (slot && slot->data()) {
      if (session_) session_->CollectItem(*slot->data());
      slot->OnCollect();
    }
    // A new session may have cleared the list during the wait, so the entry is removed only if it
    // is still the same one.
    if (!collectingList_.empty() && collectingList_.back() == ref) collectingList_.pop_back();
    if (!collectingList_.empty()) co_await eng::WaitForSeconds(slowCollectDelayAfter);
  }
  collecting_ = false;
  // After a single tapped item others remain on the ring, and the session stays open.
  if (items_.empty() && session_) {
    // Released before listeners are told, so one that starts a new session from the callback finds
    // the screen free.
    std::shared_ptr<MergeSession> ended = std::move(session_);
    ended->EndSession();
    if (eng::Animator* a = anim.get(); a && a->isActiveAndEnabled()) a->SetTrigger("End");
  }
}

}  // namespace Ovix::MoxaToolkit::UI
