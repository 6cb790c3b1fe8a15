/*
 * Drives a state machine that animates an object from its controller's clips. LateUpdate calls
 * Advance, which enters a requested or default state, moves time on, applies the curves, fires the
 * events passed and then tries transitions. Setters and event handlers can call back into the
 * animator, so generation_ is raised on a reset or state entry, and running code compares it to
 * notice that its state is gone. Bound curves are parked per clip when a state is left and reused
 * when the clip is entered again.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_event_receiver.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/serial/resources.h"

namespace eng {

namespace {
using PT = AnimatorControllerParameterType;
const char* TypeName(PT t) {
  switch (t) {
    case PT::Float:
      return "Float";
    case PT::Int:
      return "Int";
    case PT::Bool:
      return "Bool";
    case PT::Trigger:
      return "Trigger";
  }
  return "?";
}
}  // namespace

int Animator::StringToHash(std::string_view name) {
  // FNV-1a: stable across runs and builds, so hashes may be stored.
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast keeps a negative char from sign-extending into the upper 24 bits, which would make
    // hashes differ between platforms with signed and unsigned char.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// For a state named "Run", both "Run" and "Base Layer.Run" match.
bool AnimatorStateInfo::IsName(std::string_view n) const {
  constexpr std::string_view kLayer = "Base Layer.";
  if (n == name) return true;
  return n.size() == kLayer.size() + name.size() && n.starts_with(kLayer) && n.substr(kLayer.size()) == name;
}

// Repeats are recognised by their exact text. The list outlives a change of controller, so a
// warning already given stays silent afterwards.
void Animator::WarnOnce(const std::string& text) {
  if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
  warned_.push_back(text);
  Debug::LogWarning("Animator on \"" + gameObject().name() + "\": " + text, this);
}

// Rebuilds the runtime data when the assigned controller differs from the bound one, and returns
// false when there is none. Methods that use bound_ or the parameters call this first, so a
// controller swapped at run time is picked up on the next use.
bool Animator::Prepare() {
  const AnimatorController* c = runtimeAnimatorController.get();
  if (c == bound_) return c != nullptr;
  bound_ = c;
  params_.clear();
  paramDefs_.clear();
  state_ = nullptr;
  clip_ = nullptr;
  curves_.clear();
  bindings_.clear();  // bound to the old controller's clips
  // Must be null before ResetState below, whose ParkCurves would otherwise look for a binding of
  // the old controller's clip.
  curvesClip_ = nullptr;
  if (!c) return false;
  for (auto& p : c->parameters) {
    AnimatorControllerParameter def{p.name, StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
    paramDefs_.push_back(def);
    params_.push_back(Param{def});
  }
  std::string path = Resources::PathOf(c);
  for (auto& e : c->Validate())
    Debug::LogError(
        "Animator on \"" + gameObject().name() + "\": controller \"" + (path.empty() ? c->name() : path) + "\": " + e,
        this);
  ResetState();
  return true;
}

// Leaves no current state, so the next Advance enters the default one. Parked bindings survive,
// which spares a re-enabled object from resolving its curves again.
void Animator::ResetState() {
  for (Param& p : params_) {
    p.f = p.def.defaultFloat;
    p.i = p.def.defaultInt;
    // A trigger starts unset even if its definition has a true default.
    p.b = p.def.type == PT::Bool && p.def.defaultBool;
  }
  state_ = nullptr;
  clip_ = nullptr;
  ParkCurves();
  curves_.clear();
  time_ = 0.0f;
  pendingPlay_ = nullptr;
  ++generation_;
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() {
  Prepare();
  return paramDefs_;
}

// Looks a parameter up by hash and warns once on a missing controller, a wrong type or an unknown
// hash. The op text also decides access: GetBool may read a trigger, while SetBool on one is
// refused.
Animator::Param* Animator::Find(int hash, PT type, const char* op) {
  if (!Prepare()) {
    WarnOnce(std::string(op) + " without a controller");
    return nullptr;
  }
  for (Param& p : params_) {
    if (p.def.nameHash != hash) continue;
    bool ok = p.def.type == type ||
              (type == PT::Bool && p.def.type == PT::Trigger && std::string_view(op).starts_with("Get"));
    if (!ok) {
      WarnOnce(std::string(op) + ": parameter \"" + p.def.name + "\" is a " + TypeName(p.def.type));
      return nullptr;
    }
    return &p;
  }
  WarnOnce(std::string(op) + ": parameter " + std::to_string(hash) + " does not exist");
  return nullptr;
}

// The trigger stays set until a transition conditioned on it is taken, or until it is reset.
void Animator::SetTrigger(int hash) {
  if (Param* p = Find(hash, PT::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(int hash) {
  if (Param* p = Find(hash, PT::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(int hash, bool v) {
  if (Param* p = Find(hash, PT::Bool, "SetBool")) p->b = v;
}
bool Animator::GetBool(int hash) {
  Param* p = Find(hash, PT::Bool, "GetBool");
  return p && p->b;
}
void Animator::SetFloat(int hash, float v) {
  if (Param* p = Find(hash, PT::Float, "SetFloat")) p->f = v;
}
float Animator::GetFloat(int hash) {
  Param* p = Find(hash, PT::Float, "GetFloat");
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(int hash, int v) {
  if (Param* p = Find(hash, PT::Int, "SetInteger")) p->i = v;
}
int Animator::GetInteger(int hash) {
  Param* p = Find(hash, PT::Int, "GetInteger");
  return p ? p->i : 0;
}

float Animator::ClipLength() const { return clip_ ? clip_->Length() : 0.0f; }

// A state requested by Play is reported before it is entered, and the default state before the
// first Advance. Length and loop are filled in just for the state that is running.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) {
  AnimatorStateInfo info;
  if (!Prepare()) return info;
  const AnimatorStateDef* s = pendingPlay_ ? pendingPlay_ : state_ ? state_ : bound_->DefaultState();
  if (!s) return info;
  info.name = s->name;
  info.shortNameHash = StringToHash(s->name);
  info.speed = s->speed;
  if (s == state_) {
    float len = ClipLength();
    info.length = len;
    info.loop = clip_ && clip_->loop;
    // time_ is not wrapped, so a looping 2 s clip at 5 s gives 2.5. Without a clip the divisor is
    // 1 and the value is in seconds.
    info.normalizedTime = time_ / (len > 0.0f ? len : 1.0f);
  } else if (s == pendingPlay_) {
    info.normalizedTime = pendingPlayTime_;
  }
  return info;
}

// Only records the request; the next Advance enters the state. A later call replaces an earlier
// one, while an unknown name leaves the earlier request standing.
void Animator::Play(std::string_view name, float normalizedTime) {
  if (!Prepare()) return;
  const AnimatorStateDef* s = bound_->FindState(std::string(name));
  if (!s) {
    WarnOnce("Play: state \"" + std::string(name) + "\" does not exist");
    return;
  }
  pendingPlay_ = s;
  pendingPlayTime_ = normalizedTime;
}

void Animator::Rebind() {
  // Forgetting the controller makes Prepare see a change and rebuild parameters, bindings and
  // state.
  bound_ = nullptr;
  Prepare();
}

// The conditions are joined by AND: an empty list holds, and a condition on an unknown parameter
// fails the transition.
bool Animator::ConditionsHold(const AnimatorTransitionDef& t) const {
  for (auto& c : t.conditions) {
    int hash = StringToHash(c.parameter);
    auto it = std::find_if(params_.begin(), params_.end(), [&](const Param& p) { return p.def.nameHash == hash; });
    if (it == params_.end()) return false;
    const Param& p = *it;
    float v = p.def.type == PT::Float ? p.f : static_cast<float>(p.i);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = p.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !p.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = v < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // The threshold is a float, so it is rounded to the nearest integer first: 2.9999 matches
        // 3.
        ok = p.i == static_cast<int>(std::lround(c.threshold));
        break;
      case AnimatorConditionMode::NotEqual:
        ok = p.i != static_cast<int>(std::lround(c.threshold));
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Takes at most one transition per call: any-state transitions come first, then the current
// state's own, in list order.
bool Animator::TryTransitions() {
  float len = ClipLength();
  float normalized = time_ / (len > 0.0f ? len : 1.0f);
  auto take = [&](const AnimatorTransitionDef& t, bool fromAny) {
    const AnimatorStateDef* to = bound_->FindState(t.to);
    if (!to) return false;
    if (fromAny && !t.canTransitionToSelf && to == state_) return false;
    // Without exit time a transition needs a condition, or it would fire every frame.
    if (!t.hasExitTime && t.conditions.empty()) return false;
    // With exitTime 0.75 on a 2 s clip this blocks until 1.5 s. Because time is not wrapped, the
    // gate stays open on later loops.
    if (t.hasExitTime && normalized < t.exitTime) return false;
    if (!ConditionsHold(t)) return false;
    // Triggers are cleared before Enter, whose setters and events may set them again; clearing
    // afterwards would lose that new request.
    for (auto& c : t.conditions)
      for (Param& p : params_)
        if (p.def.type == PT::Trigger && p.def.name == c.parameter) p.b = false;  // a trigger is used up
    Enter(to, t.offset);
    return true;
  };
  for (auto& t : bound_->anyStateTransitions)
    if (take(t, true)) return true;
  if (state_)
    for (auto& t : state_->transitions)
      if (take(t, false)) return true;
  return false;
}

// Hands the live curves back to their clip's binding, stamped with the structure version they were
// bound under. While Apply has the list moved aside there is nothing whole to store, so the
// binding stays invalid and the next Enter binds afresh.
void Animator::ParkCurves() {
  const AnimationClipDef* clip = curvesClip_;
  curvesClip_ = nullptr;
  if (!clip || !curvesWhole_) return;
  for (ClipBinding& b : bindings_)
    if (b.clip == clip) {
      // The swap can leave an outdated list in curves_, so both callers clear it afterwards.
      b.curves.swap(curves_);
      b.structure = curvesStructure_;
      b.complete = curvesComplete_;
      b.valid = true;
      return;
    }
}

// Expects curves_ to be empty. An empty path means the animator's own object. A curve that cannot
// be bound is skipped with a warning and the rest still play, but the set is marked incomplete so
// that it is retried after the hierarchy changes.
void Animator::BindCurves() {
  curvesComplete_ = true;
  for (auto& c : clip_->curves) {
    GameObject* target = &gameObject();
    if (!c.path.empty()) {
      Transform* t = transform().Find(c.path);
      if (!t) {
        WarnOnce("clip \"" + clip_->name + "\" animates \"" + c.path + "\", which does not exist");
        curvesComplete_ = false;
        continue;
      }
      target = &t->gameObject();
    }
    std::string why;
    AnimationSetter set = BindAnimationProperty(*target, c.property, &why);
    if (!set) {
      WarnOnce("clip \"" + clip_->name + "\" cannot animate \"" + c.property + "\" on \"" + target->name() + "\" (" +
               why + ")");
      curvesComplete_ = false;
      continue;
    }
    // The entry points into the clip's own curve and path, so it must be dropped when the
    // controller changes.
    curves_.push_back(
        Bound{&c.curve, std::move(set), &c.path, ObjectRef<GameObject>(target), target->componentsVersion()});
  }
}

// Slower check for when the structure version has moved: each target must still exist, have the
// same components and be what its path finds. If so, a change elsewhere in the hierarchy does not
// force a rebind.
bool Animator::StillBound(const ClipBinding& binding) const {
  if (!binding.complete) return false;  // a missing target may exist now
  for (const Bound& b : binding.curves) {
    GameObject* target = b.target.get();
    if (!target || target->componentsVersion() != b.targetComponents) return false;
    const Transform* found = b.path->empty() ? &transform() : transform().Find(*b.path);
    if (found != &target->transform()) return false;
  }
  return true;
}

// Switches state, binds its clip and shows the starting pose at once. A normalizedTime of 0.5 on a
// 2 s clip starts at 1 s. A null state or one without a motion leaves no clip.
void Animator::Enter(const AnimatorStateDef* state, float normalizedTime) {
  ++generation_;
  ParkCurves();
  state_ = state;
  clip_ = state && !state->motion.empty() ? bound_->FindClip(state->motion) : nullptr;
  curves_.clear();
  if (clip_) {
    ClipBinding* binding = nullptr;
    for (ClipBinding& b : bindings_)
      if (b.clip == clip_) binding = &b;
    if (!binding) {
      bindings_.push_back(ClipBinding{clip_, 0, false, {}});
      binding = &bindings_.back();
    }
    const uint64_t structure = gameObject().structureVersion();
    if (binding->valid && (binding->structure == structure || StillBound(*binding))) {
      curves_.swap(binding->curves);  // lent to curves_ until the state is left
      curvesComplete_ = binding->complete;
    } else {
      BindCurves();
    }
    // Invalid while the curves are lent out; ParkCurves sets it again when they come back.
    binding->valid = false;
    curvesClip_ = clip_;
    curvesStructure_ = structure;
    curvesWhole_ = true;
  }
  float len = ClipLength();
  time_ = normalizedTime * (len > 0.0f ? len : 1.0f);
  uint64_t gen = generation_;
  Apply(time_);
  // Apply may have changed the state or disabled the object, in which case these events no longer
  // belong. The inclusive start lets an event at exactly the entry time fire.
  if (gen == generation_ && Alive()) FireEvents(time_, time_, true);
}

void Animator::Apply(float t) {
  if (!clip_) return;
  float len = clip_->Length();
  // On a 1 s clip, 2.5 s samples 0.5 when looping and holds at 1 otherwise. A clip without length
  // samples 0.
  float local = len <= 0.0f ? 0.0f : clip_->loop ? std::fmod(t, len) : std::min(t, len);
  // Setters may deactivate objects (the "active" property), which can clear or rebuild
  // curves_: run over the list moved aside (a swap, so a steady frame allocates nothing) and
  // put it back unless a new state took its place.
  std::vector<Bound> curves;
  curves.swap(curves_);
  // Tells ParkCurves that curves_ is currently empty because its contents are in the local list.
  curvesWhole_ = false;
  const uint64_t gen = generation_;
  for (auto& b : curves) b.set(b.curve->Evaluate(local));
  if (gen == generation_ && curves_.empty()) {
    curves_.swap(curves);
    curvesWhole_ = true;
  }
}

bool Animator::Alive() const { return isActiveAndEnabled(); }

// Fires the events in the window after from, up to and including to, so one lying on a frame
// boundary fires once. False tells the caller to stop: the state changed, or the animator was
// disabled or destroyed.
bool Animator::FireEvents(float from, float to, bool inclusiveFrom) {
  if (!clip_ || clip_->events.empty()) return true;
  const AnimationClipDef* clip = clip_;
  uint64_t gen = generation_;
  float len = clip->Length();
  auto fireWindow = [&](float lo, float hi, bool inclusive) {
    for (auto& ev : clip->events) {
      bool in = (inclusive ? ev.time >= lo : ev.time > lo) && ev.time <= hi;
      if (!in) continue;
      AnimationEvent e{ev.function, ev.stringParameter, ev.floatParameter, ev.intParameter, ev.time, clip, this};
      // Gathered before any handler runs, since a handler may change the component list being
      // walked.
      std::vector<AnimationEventReceiver*> receivers;
      for (auto& c : gameObject().components())
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.push_back(r);
      // This reference turns null if a handler destroys the animator, and the check after the call
      // returns before a member is touched.
      ObjectRef<Animator> self(this);
      bool handled = false;
      for (auto* r : receivers) {
        // The call stands left of the || so that later receivers still get an event that is
        // already handled.
        handled = r->ReceiveAnimationEvent(e) || handled;
        if (!self) return false;  // destroyed by its own event
      }
      if (!handled) WarnOnce("AnimationEvent \"" + ev.function + "\" of clip \"" + clip->name + "\" has no receiver");
      if (gen != generation_ || !Alive()) return false;
    }
    return true;
  };
  if (!clip->loop || len <= 0.0f) {
    // Once a non-looping clip has ended, both limits clamp to its length and the empty window
    // keeps its last event from firing again.
    float lo = std::min(from, len), hi = std::min(to, len);
    if (hi < lo || (hi == lo && !inclusiveFrom)) return true;
    return fireWindow(lo, hi, inclusiveFrom);
  }
  // Looping: one window per pass over the clip (capped so a huge delta cannot spin).
  auto k0 = static_cast<int64_t>(std::floor(from / len)), k1 = static_cast<int64_t>(std::floor(to / len));
  // Going from 0.8 to 2.3 on a 1 s clip gives the windows 0.8 to 1, 0 to 1 and 0 to 0.3. Later
  // passes include their start, so an event at time 0 fires on each wrap.
  for (int64_t k = k0; k <= k1 && k <= k0 + 64; ++k) {
    float base = static_cast<float>(k) * len;
    float lo = k == k0 ? from - base : 0.0f;
    float hi = k == k1 ? to - base : len;
    bool inclusive = k != k0 || inclusiveFrom;
    if (!fireWindow(lo, hi, inclusive)) return false;
  }
  return true;
}

void Animator::Advance(float dt) {
  if (!Prepare()) return;
  if (pendingPlay_) {
    const AnimatorStateDef* s = pendingPlay_;
    pendingPlay_ = nullptr;
    Enter(s, pendingPlayTime_);
    if (!Alive()) return;
  }
  if (!state_) {
    Enter(bound_->DefaultState(), 0.0f);
    if (!Alive() || !state_) return;
  }
  float d = dt * speed * state_->speed;
  // With a zero or negative step, time and pose stay put, yet transitions are still tried, so a
  // state with speed 0 can be left.
  if (d > 0.0f) {
    float from = time_;
    time_ += d;
    uint64_t gen = generation_;
    Apply(time_);
    // FireEvents is tested first because false can mean the animator is destroyed, and generation_
    // must not be read then.
    if (!FireEvents(from, time_, false) || gen != generation_) return;
  }
  TryTransitions();
}

void Animator::OnEnable() {
  // With keepAnimatorStateOnDisable set, the state, its time and the parameters carry on from
  // where they stopped.
  if (!keepAnimatorStateOnDisable) ResetState();
}

void Animator::OnDisable() {}

void Animator::LateUpdate() {
  Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace eng
