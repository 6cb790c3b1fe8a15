#include "engine/core/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/check.h"
#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/prefs.h"

namespace eng {

namespace {
// The current world: the scene the static accessors (Time, Prefs, Application) read.
World* g_current = nullptr;

// Callbacks never take the frame loop down: a throwing callback is logged and skipped.
template <class F>
void Guard(Behaviour* b, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogException(e.what(), b);
  } catch (...) {
    Debug::LogException("unknown exception", b);
  }
}
}  // namespace

template <class Visit, class Descend>
void World::WalkPreOrder(GameObject& root, Visit&& visit, Descend&& descend) {
  const size_t base = walkStack_.size();
  walkStack_.push_back(&root);
  while (walkStack_.size() > base) {
    GameObject* g = walkStack_.back();
    walkStack_.pop_back();
    visit(*g);
    const auto& children = g->transform_.children_;
    for (size_t i = children.size(); i-- > 0;)
      if (descend(*children[i])) walkStack_.push_back(children[i].get());
  }
}

World::World(WorldConfig config) : config_(std::move(config)), previous_(g_current) {
  scene_ = std::make_unique<Scene>(this, true, "Game");
  assetScene_ = std::make_unique<Scene>(this, false, "Assets");
  g_current = this;
}

World::~World() {
  World* saved = g_current;
  g_current = this;
  tearingDown_ = true;
  // Live objects get their OnDisable/OnDestroy, in reverse root order.
  while (!scene_->roots_.empty()) DestroyNow(scene_->roots_.back().get());
  // Coroutine handles outlive their world safely: every record's token ends here.
  for (auto* list : {&routines_, &pendingRoutines_})
    for (auto& r : *list) {
      if (r->handle) r->handle.destroy(), r->handle = nullptr;
      detail::ReleaseHandle(r->token);
    }
  routines_.clear();
  pendingRoutines_.clear();
  assetScene_->roots_.clear();
  services_.clear();
  systems_.clear();
  systemIndex_.clear();
  prefs_.reset();
  g_current = (saved == this) ? previous_ : saved;
}

World* World::Current() { return g_current; }

World& World::Get() {
  DS_ASSERT(g_current, "no World exists");
  return *g_current;
}

PrefsStore& World::prefs() {
  if (!prefs_) prefs_ = std::make_unique<PrefsStore>(PrefsStore::DefaultPath(*this));
  return *prefs_;
}

void World::AddSystem(uint32_t typeId, std::unique_ptr<WorldSystem> s) {
  if (systemIndex_.size() <= typeId) systemIndex_.resize(typeId + 1, nullptr);
  systemIndex_[typeId] = s.get();
  systems_.push_back(std::move(s));
  std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a->Order() < b->Order(); });
}

size_t World::routineCount() const {
  size_t n = 0;
  for (auto& r : routines_) n += !r->dead;
  for (auto& r : pendingRoutines_) n += !r->dead;
  return n;
}

// ---------------------------------------------------------------- frame

void World::Tick(float realDelta) {
  World* saved = g_current;
  g_current = this;
  TimeState& t = time_;
  if (realDelta < 0) realDelta = 0;
  ++t.frameCount;
  t.unscaledDeltaTime = realDelta;
  t.unscaledTime += realDelta;
  t.realtimeSinceStartup += realDelta;
  double scaled = static_cast<double>(std::min(realDelta, t.maximumDeltaTime)) * t.timeScale;
  t.deltaTime = static_cast<float>(scaled);

  // 1. platform events
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PollEvents(*this);

  // 2. fixed steps. Start runs first, so no FixedUpdate precedes it.
  RunPendingStarts();
  t.fixedAccumulator += scaled;
  const double fdt = t.fixedDeltaTime;
  // A small tolerance keeps 2 × 0.01 s from rounding down to one step.
  while (fdt > 0 && t.fixedAccumulator + 1e-7 >= fdt) {
    t.fixedAccumulator -= fdt;
    t.fixedTime += fdt;
    ++fixedStepCount_;
    t.inFixedStep = true;
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b && b->started_ && b->enableSent_ && b->enabled_) Guard(b, [b] { b->FixedUpdate(); });
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this, static_cast<float>(fdt));
    ResumeRoutines(WaitKind::FixedUpdate);
    t.inFixedStep = false;
  }
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
  t.time += scaled;

  // 3. Start, Update, routines waiting for time or the next frame
  RunPendingStarts();
  {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b && b->started_ && b->enableSent_ && b->enabled_) Guard(b, [b] { b->Update(); });
    }
  }
  ResumeRoutines(WaitKind::NextFrame);

  // 4. LateUpdate
  {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b && b->started_ && b->enableSent_ && b->enabled_) Guard(b, [b] { b->LateUpdate(); });
    }
  }

  // 5. render
  if (!config_.headless)
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render(*this);

  // 6. end of frame
  ResumeRoutines(WaitKind::EndOfFrame);
  ProcessDestroys();
  CompactBehaviours();
  CompactRoutines();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame(*this);
  g_current = saved ? saved : this;
}

void World::Run(int frames, float delta) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Tick(delta);
}

void World::RunPendingStarts() {
  // Start may create objects whose Start must also run before their first Update.
  // Two lists swapped, not a fresh batch: a steady frame allocates nothing.
  for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
    std::swap(pendingStart_, startBatch_);
    // Sequence numbers are unique, so an unstable sort (which needs no buffer) keeps creation order.
    std::sort(startBatch_.begin(), startBatch_.end(),
              [](auto& a, auto& b) { return (a ? a->seq_ : 0) < (b ? b->seq_ : 0); });
    for (size_t i = 0; i < startBatch_.size(); ++i) {
      Behaviour* b = startBatch_[i].get();
      if (!b) continue;
      b->startQueued_ = false;
      if (b->started_ || !b->enableSent_ || b->destroyed_) continue;
      b->started_ = true;
      Guard(b, [b] { b->Start(); });
    }
    startBatch_.clear();
  }
}

// ---------------------------------------------------------------- lifecycle

void World::OnComponentAdded(Component* c) {
  if (!c->type_->isBehaviour) return;
  auto* b = static_cast<Behaviour*>(c);
  if (b->listIndex_ < 0) {
    b->listIndex_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
  }
  if (c->gameObject().activeInHierarchy()) SendEnableCallbacks(b);
}

void World::SendEnableCallbacks(Behaviour* b) {
  ObjectRef<Behaviour> ref(b);
  if (!b->awoken_) {
    b->awoken_ = true;
    Guard(b, [b] { b->Awake(); });
    if (!ref) return;
  }
  if (b->enabled_ && !b->enableSent_ && b->gameObject().activeInHierarchy() && !b->destroyed_) {
    b->enableSent_ = true;
    Guard(b, [b] { b->OnEnable(); });
    if (!ref) return;
    if (!b->started_ && !b->startQueued_ && b->enableSent_) {
      b->startQueued_ = true;
      pendingStart_.push_back(ref);
    }
  }
}

void World::SendDisable(Behaviour* b) {
  StopRoutinesOf(*b);  // deactivation ends an object's routines
  if (b->enableSent_) {
    b->enableSent_ = false;
    Guard(b, [b] { b->OnDisable(); });
  }
}

void World::OnActivationChanged(GameObject& root) {
  Transform* parent = root.transform_.parent_;
  const bool live = root.scene_ && root.scene_->isLive();
  const bool now = root.activeSelf_ && live && (!parent || parent->gameObject_->activeInHierarchy_);
  // A child's state follows from its parent's: when the root keeps its state, nothing below changes.
  if (now == root.activeInHierarchy_) return;

  // Cached states first, so every callback sees the whole tree in its new state. Children that
  // are inactive themselves keep their state, and so does everything below them.
  const size_t base = callbackScratch_.size();
  WalkPreOrder(
      root,
      [&](GameObject& g) {
        g.activeInHierarchy_ = now;
        for (auto& c : g.components_)
          if (c->type_->isBehaviour) callbackScratch_.emplace_back(static_cast<Behaviour*>(c.get()));
      },
      [](GameObject& child) { return child.activeSelf_; });

  // A callback may flip an object back (an OnDisable that re-activates it) through a nested call
  // that sends what the new state needs; only what the current state still asks for is sent here.
  const size_t end = callbackScratch_.size();
  for (size_t i = base; i < end; ++i) {
    Behaviour* b = callbackScratch_[i].get();
    if (!b) continue;
    if (!now) {
      if (!b->gameObject_->activeInHierarchy_) SendDisable(b);
    } else if (b->gameObject_->activeInHierarchy_ && !b->destroyed_) {
      SendEnableCallbacks(b);
    }
  }
  callbackScratch_.erase(callbackScratch_.begin() + static_cast<std::ptrdiff_t>(base), callbackScratch_.end());
}

void World::OnBehaviourEnabledChanged(Behaviour& b) {
  if (!b.gameObject().activeInHierarchy() || b.destroyed_) return;
  if (b.enabled_)
    SendEnableCallbacks(&b);
  else if (b.enableSent_) {
    b.enableSent_ = false;
    Guard(&b, [&b] { b.OnDisable(); });
  }
}

void World::Destroy(Object* obj, float delay) {
  if (!obj) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    if (delay <= 0) go->destroyPending_ = true;
  }
  destroyQueue_.push_back({ObjectRef<Object>(obj), time_.time + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object* obj) {
  if (obj) DestroyNow(obj);
}

void World::ProcessDestroys() {
  if (destroyQueue_.empty()) return;
  // Destroys requested by OnDestroy callbacks go to the emptied queue, for the next frame.
  std::swap(destroyQueue_, destroyBatch_);
  for (size_t i = 0; i < destroyBatch_.size(); ++i) {
    const DelayedDestroy d = destroyBatch_[i];
    if (!d.obj) continue;
    if (d.at > time_.time + 1e-9)
      destroyQueue_.push_back(d);
    else
      DestroyNow(d.obj.get());
  }
  destroyBatch_.clear();
}

void World::DestroyNow(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj))
    DestroyGameObjectTree(*go);
  else if (auto* c = dynamic_cast<Component*>(obj))
    DestroyComponentNow(c);
  else if (dynamic_cast<Transform*>(obj))
    Debug::LogError("Can't destroy Transform component. Destroy its GameObject instead.");
  else
    obj->Kill();
}

void World::DestroyGameObjectTree(GameObject& go) {
  ObjectRef<GameObject> ref(&go);
  const size_t base = callbackScratch_.size();
  auto all = [](GameObject&) { return true; };
  WalkPreOrder(
      go,
      [&](GameObject& g) {
        g.destroyPending_ = true;
        for (auto& c : g.components_)
          if (c->type_->isBehaviour) callbackScratch_.emplace_back(static_cast<Behaviour*>(c.get()));
      },
      all);
  const size_t end = callbackScratch_.size();
  for (size_t i = base; i < end; ++i)
    if (Behaviour* b = callbackScratch_[i].get()) SendDisable(b);
  for (size_t i = base; i < end; ++i) {
    Behaviour* b = callbackScratch_[i].get();
    if (!b || b->destroyed_) continue;
    b->destroyed_ = true;
    if (b->awoken_) Guard(b, [b] { b->OnDestroy(); });
  }
  callbackScratch_.erase(callbackScratch_.begin() + static_cast<std::ptrdiff_t>(base), callbackScratch_.end());
  if (!ref) return;  // a callback destroyed it already
  // Kill every handle before memory goes, so callbacks elsewhere see nulls. The tree is walked
  // again: callbacks may have changed it.
  WalkPreOrder(
      go,
      [&](GameObject& g) {
        for (auto& c : g.components_) {
          if (c->type_->isBehaviour) {
            auto* b = static_cast<Behaviour*>(c.get());
            StopRoutinesOf(*b);
            if (b->listIndex_ >= 0 && static_cast<size_t>(b->listIndex_) < behaviours_.size() &&
                behaviours_[static_cast<size_t>(b->listIndex_)] == b) {
              behaviours_[static_cast<size_t>(b->listIndex_)] = nullptr;
              ++nullBehaviours_;
            }
            b->listIndex_ = -1;
          }
          c->Kill();
        }
        g.transform_.Kill();
        g.Kill();
      },
      all);
  std::unique_ptr<GameObject> owned;
  if (Transform* p = go.transform_.parent_)
    owned = p->TakeChild(&go);
  else {
    auto& roots = go.scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &go; });
    if (it != roots.end()) {
      owned = std::move(*it);
      roots.erase(it);
    }
  }
  owned.reset();
}

void World::DestroyComponentNow(Component* c) {
  ObjectRef<Component> ref(c);
  GameObject& go = c->gameObject();
  if (c->type_->isBehaviour) {
    auto* b = static_cast<Behaviour*>(c);
    SendDisable(b);
    if (!ref) return;
    if (!b->destroyed_) {
      b->destroyed_ = true;
      if (b->awoken_) Guard(b, [b] { b->OnDestroy(); });
    }
    if (!ref) return;
    StopRoutinesOf(*b);
    if (b->listIndex_ >= 0 && behaviours_[static_cast<size_t>(b->listIndex_)] == b) {
      behaviours_[static_cast<size_t>(b->listIndex_)] = nullptr;
      ++nullBehaviours_;
    }
    b->listIndex_ = -1;
  }
  c->Kill();
  auto& comps = go.components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
  if (it != comps.end()) {
    comps.erase(it);
    ++go.componentsVersion_;
    go.TouchStructure();
  }
}

void World::CompactBehaviours() {
  bool sorted = true;
  for (size_t i = 1; i < behaviours_.size() && sorted; ++i)
    if (behaviours_[i] && behaviours_[i - 1] && behaviours_[i]->seq_ < behaviours_[i - 1]->seq_) sorted = false;
  if (nullBehaviours_ == 0 && sorted) return;
  std::erase(behaviours_, nullptr);
  if (!sorted)
    std::stable_sort(behaviours_.begin(), behaviours_.end(),
                     [](Behaviour* a, Behaviour* b) { return a->seq_ < b->seq_; });
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = static_cast<int>(i);
  nullBehaviours_ = 0;
}

// ---------------------------------------------------------------- notifications

// Behaviours are nulled, not removed, until the frame ends, and new ones go to the end: an index
// walk up to the count at the start is safe against callbacks that create or destroy.
void World::NotifyPause(bool paused) {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n && i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->enableSent_) Guard(b, [b, paused] { b->OnApplicationPause(paused); });
  for (auto& s : systems_) s->ApplicationPause(*this, paused);
}

void World::NotifyFocus(bool focused) {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n && i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->enableSent_) Guard(b, [b, focused] { b->OnApplicationFocus(focused); });
  for (auto& s : systems_) s->ApplicationFocus(*this, focused);
}

void World::NotifyQuit() {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n && i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->enableSent_) Guard(b, [b] { b->OnApplicationQuit(); });
  for (auto& s : systems_) s->ApplicationQuit(*this);
}

}  // namespace eng
