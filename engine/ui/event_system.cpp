/*
 * Turns touch samples into press, move, drag, click and hover events on the objects under each
 * pointer, and sends typed text and keys to the selected object. PollEvents queues the input and
 * hands the samples to ProcessPointers, which ray casts each one and runs Press, Move, Drag and
 * Release according to its phase. What a pointer is doing lives in its PointerEventData between
 * frames, while down_ lists the pointers currently held. Handlers can destroy objects or change
 * this state, so objects are kept as references and fetched again after calls.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/execute_events.h"

namespace eng {

namespace {
// Ancestors of go, itself first.
std::vector<GameObject*> Chain(GameObject* go) {
  // Follows the transform parents up to the root; a null go gives an empty list.
  std::vector<GameObject*> out;
  for (GameObject* g = go; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
    out.push_back(g);
  return out;
}
}  // namespace

EventSystem& EventSystem::Of(World& world) { return world.GetOrAddSystem<EventSystem>(); }

EventSystem* EventSystem::current() {
  World* w = World::Current();
  return w ? &Of(*w) : nullptr;
}

// Installs the default source, which reports the current touches as samples.
EventSystem::EventSystem() {
  source_ = [](std::vector<PointerSample>& out) {
    for (const Touch& t : Input::touches()) {
      PointerPhase phase = PointerPhase::Moved;
      switch (t.phase) {
        case TouchPhase::Began:
          phase = PointerPhase::Began;
          break;
        case TouchPhase::Moved:
          phase = PointerPhase::Moved;
          break;
        case TouchPhase::Stationary:
          phase = PointerPhase::Stationary;
          break;
        case TouchPhase::Ended:
          phase = PointerPhase::Ended;
          break;
        case TouchPhase::Canceled:
          phase = PointerPhase::Canceled;
          break;
      }
      out.push_back(PointerSample{t.fingerId, t.position, phase});
    }
  };
}

void EventSystem::PollEvents(World&) {
  // Typed text and editing keys of this frame go to the selected text field.
  if (const std::string& typed = Input::inputString(); !typed.empty()) QueueText(typed);
  static constexpr std::pair<KeyCode, UIKey> kKeys[] = {
      {KeyCode::Backspace, UIKey::Backspace}, {KeyCode::Delete, UIKey::Delete},  {KeyCode::Return, UIKey::Return},
      {KeyCode::Escape, UIKey::Escape},       {KeyCode::LeftArrow, UIKey::Left}, {KeyCode::RightArrow, UIKey::Right}};
  for (auto [code, key] : kKeys)
    if (Input::GetKeyDown(code)) QueueKey(key);
  // Runs after the text and keys are queued, because ProcessPointers ends by delivering them; the
  // other order would delay typing by a frame.
  samples_.clear();
  if (source_) source_(samples_);
  ProcessPointers(samples_);
}

// Creates the record on first use. It stays after the pointer lifts, so the next press can compare
// its time and object for the click count.
PointerEventData& EventSystem::Data(int id) {
  auto& p = pointers_[id];
  if (!p) {
    p = std::make_unique<PointerEventData>();
    p->pointerId = id;
  }
  return *p;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) {
  World* w = World::Current();
  if (!w) return {};
  return CanvasSystem::Of(*w).RaycastAll(screenPoint);
}

void EventSystem::Raycast(PointerEventData& e) {
  hits_.clear();
  if (World* w = World::Current()) CanvasSystem::Of(*w).RaycastAll(e.position, hits_);
  // A miss leaves an empty result, which still carries the position.
  e.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  e.pointerCurrentRaycast.screenPosition = e.position;
}

void EventSystem::ProcessPointers(const std::vector<PointerSample>& samples) {
  // While disabled, samples are ignored and the frame's text and keys read as empty.
  if (!enabled) {
    frameText_.clear();
    frameKeys_.clear();
    return;
  }
  std::vector<int>& seen = seen_;
  seen.clear();
  for (const PointerSample& s : samples) {
    seen.push_back(s.pointerId);
    bool known = std::find(down_.begin(), down_.end(), s.pointerId) != down_.end();
    PointerEventData& e = Data(s.pointerId);
    // For a pointer not held, the stored position is from an earlier press, and the difference
    // would be a false jump.
    e.delta = known ? s.position - e.position : Vector2(0.0f);
    e.position = s.position;
    e.used = false;
    // Reads the position just stored, and must precede the phase handling, which works on the
    // object found here.
    Raycast(e);
    switch (s.phase) {
      case PointerPhase::Began:
        if (known) Release(e);  // a new touch on an id we still held: end the old one
        Press(e);
        break;
      case PointerPhase::Moved:
      case PointerPhase::Stationary:
        if (!known) Press(e);  // a pointer we never saw begin: treat as pressed now
        Move(e);
        Drag(e);
        break;
      case PointerPhase::Ended:
      case PointerPhase::Canceled:
        if (!known)
          Press(e);  // pressed and released between two frames
        else {
          Move(e);
          Drag(e);
        }
        Release(e);
        break;
    }
  }
  // Pointers that vanished without an end are released where they were.
  downScratch_.assign(down_.begin(), down_.end());  // Release edits down_
  for (int id : downScratch_)
    if (std::find(seen.begin(), seen.end(), id) == seen.end()) Release(*pointers_[id]);
  // Last, so when a press changes the selection in this frame the text goes to the new state and
  // not to the old field.
  UpdateSelected();
}

void EventSystem::UpdateSelected() {
  // Swapped, not moved: both keep their storage for the next frames.
  std::swap(frameText_, pendingText_);
  pendingText_.clear();
  std::swap(frameKeys_, pendingKeys_);
  pendingKeys_.clear();
  // The frame lists stay readable until the next swap. Text or keys queued by the handler land in
  // the pending lists and arrive next frame.
  if (GameObject* sel = selected_.get()) {
    BaseEventData data;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
  }
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selecting_) return;  // a handler reselecting while we switch
  if (selected_.get() == go) return;
  // Blocks nested calls from either handler. The old object hears of its deselection while it is
  // still the selected one, and the new object is stored before its own handler runs.
  selecting_ = true;
  BaseEventData data;
  if (GameObject* old = selected_.get())
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  selected_.Reset(go);
  if (go) ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
  selecting_ = false;
}

// Moving from C in A > B > C to D in A > D sends exit to C and B, then enter to D; A is in both
// chains and hears nothing. A null newEnter exits everything.
void EventSystem::ExitAndEnter(PointerEventData& e, GameObject* newEnter) {
  // Exit what is no longer under the pointer, innermost first; enter the new chain down to the
  // common ancestor.
  std::vector<GameObject*> now = newEnter ? Chain(newEnter) : std::vector<GameObject*>{};
  // A copy of references: the list stays steady while handlers run, and objects destroyed by them
  // come back null and are skipped.
  std::vector<ObjectRef<GameObject>> old = e.hovered;
  for (auto& ref : old) {
    GameObject* g = ref.get();
    if (!g || std::find(now.begin(), now.end(), g) != now.end()) continue;
    ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  }
  // Backwards through the chain, so outer objects are entered before inner ones.
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    GameObject* g = *it;
    bool was = std::any_of(old.begin(), old.end(), [&](const ObjectRef<GameObject>& r) { return r.get() == g; });
    if (!was) ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
  }
  e.hovered.clear();
  for (GameObject* g : now) e.hovered.emplace_back(g);
  e.pointerEnter.Reset(newEnter);
}

// Sets up the pointer's state for a new press in the order handlers see it: deselection, hover,
// pointer down, then the drag candidate. The pointer joins down_ first, so it already counts as
// held in those calls.
void EventSystem::Press(PointerEventData& e) {
  down_.push_back(e.pointerId);
  GameObject* over = e.pointerCurrentRaycast.gameObject;
  e.eligibleForClick = true;
  e.delta = Vector2(0.0f);
  e.dragging = false;
  e.useDragThreshold = true;
  e.pressPosition = e.position;
  e.pointerPressRaycast = e.pointerCurrentRaycast;

  // Pressing elsewhere than the selection deselects it (text fields end editing).
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
  if (selectable != selected_.get()) SetSelectedGameObject(nullptr);

  if (e.pointerEnter.get() != over) ExitAndEnter(e, over);

  GameObject* pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // With no taker for the pointer down, the click handler counts as pressed, because Release only
  // clicks an object stored as pressed.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

  float now = 0.0f;
  if (World* w = World::Current()) now = static_cast<float>(w->time().unscaledTime);
  // The gap runs from press to press on the same object: presses at 1.0, 1.2 and 1.6 seconds count
  // 1, 2 and 1 again.
  if (pressed && pressed == e.lastPress.get())
    e.clickCount = (now - e.clickTime < 0.3f) ? e.clickCount + 1 : 1;
  else
    e.clickCount = 1;
  e.clickTime = now;
  e.pointerPress.Reset(pressed);
  e.rawPointerPress.Reset(over);
  e.lastPress.Reset(pressed);

  // Only a candidate so far; Drag begins the drag once the pointer has moved far enough. The
  // handler called here may turn the threshold off.
  GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  e.pointerDrag.Reset(drag);
  if (drag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

// Compares only the innermost object, so a pointer staying on it sends no hover events.
void EventSystem::Move(PointerEventData& e) {
  GameObject* over = e.pointerCurrentRaycast.gameObject;
  if (e.pointerEnter.get() != over) ExitAndEnter(e, over);
}

void EventSystem::Drag(PointerEventData& e) {
  GameObject* drag = e.pointerDrag.get();
  if (!e.IsPointerMoving() || !drag) return;
  if (!e.dragging) {
    Vector2 d = e.position - e.pressPosition;
    // Squared lengths avoid a root: with a threshold of 10, a move of (6, 8) gives 100 against 100
    // and starts the drag. The distance is from the press point, so slow movement adds up.
    bool beyond = !e.useDragThreshold || d.x * d.x + d.y * d.y >= pixelDragThreshold * pixelDragThreshold;
    if (!beyond) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
  }
  // A drag takes the pointer from what was pressed: it gets its release now and no click.
  if (GameObject* press = e.pointerPress.get(); press != e.pointerDrag.get()) {
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    e.pointerPress.Reset();
    e.rawPointerPress.Reset();
  }
  // Fetched again, since the handlers above may have destroyed the object or cleared the drag.
  if (GameObject* d = e.pointerDrag.get())
    ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

// Ends a press in a fixed order: pointer up, then click or drop, then end drag, then hover exit.
// The drop comes before the end of the drag, so its handler still sees dragging set and
// pointerDrag filled.
void EventSystem::Release(PointerEventData& e) {
  // Removed before any handler runs, so IsPointerOverGameObject no longer counts this pointer.
  std::erase(down_, e.pointerId);
  GameObject* over = e.pointerCurrentRaycast.gameObject;
  GameObject* press = e.pointerPress.get();
  if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  press = e.pointerPress.get();  // the up handler may have destroyed it
  // A click needs the release to resolve to the object that was pressed: pressing one button and
  // lifting over another clicks neither. Otherwise a running drag is offered as a drop to what
  // lies under the pointer.
  if (press && press == upHandler && e.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  } else if (e.pointerDrag && e.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(e); });
  }
  e.eligibleForClick = false;
  e.pointerPress.Reset();
  e.rawPointerPress.Reset();
  if (GameObject* d = e.pointerDrag.get(); d && e.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.dragging = false;
  e.pointerDrag.Reset();
  // Touches leave when lifted.
  ExitAndEnter(e, nullptr);
}

void EventSystem::SetTextInputActive(bool on) {
  // The callback runs on a change only, so repeated requests for the same state are silent.
  if (textInputActive_ == on) return;
  textInputActive_ = on;
  if (onTextInputActive) onTextInputActive(on);
}

// Looks at held pointers only; -1 asks whether any of them is over an object.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (int id : down_) {
    if (pointerId != -1 && id != pointerId) continue;
    auto it = pointers_.find(id);
    if (it != pointers_.end() && it->second->pointerEnter) return true;
  }
  return false;
}

// Null for an id never seen; a lifted pointer still has its record.
const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.get();
}

}  // namespace eng
