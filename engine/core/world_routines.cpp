// The world's routine scheduler: records, waits and resumption.
#include <algorithm>
#include <cstddef>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {

using detail::RoutineRecord;

namespace {
// Coroutine frames by size class of 64 bytes, up to 2 KiB; larger ones use the heap directly.
// Process-wide and main thread only, like the handle table; frames are kept for reuse, never
// returned. The sanitizer build uses the heap for all of them, so it still sees misuse.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 32;
struct FreeFrame {
  FreeFrame* next;
};
#if defined(__SANITIZE_ADDRESS__)
#define DS_ROUTINE_FRAMES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DS_ROUTINE_FRAMES_FROM_HEAP 1
#endif
#endif
#ifdef DS_ROUTINE_FRAMES_FROM_HEAP
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
FreeFrame* g_freeFrames[kFrameClasses] = {};

Routine::promise_type& PromiseOf(RoutineRecord* r) { return r->handle.promise(); }

void SetWait(Routine::promise_type& p, WaitKind k, double until = 0) {
  World& w = World::Get();
  p.wait = k;
  p.until = until;
  p.sinceFrame = w.time().frameCount;
  if (p.record) w.OnRoutineAwait(p.record);
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = (size + kFrameGrain - 1) / kFrameGrain;
  if (!kPoolFrames || c >= kFrameClasses) return ::operator new(size);
  if (FreeFrame* f = g_freeFrames[c]) {
    g_freeFrames[c] = f->next;
    return f;
  }
  return ::operator new(c* kFrameGrain);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  const std::size_t c = (size + kFrameGrain - 1) / kFrameGrain;
  if (!kPoolFrames || c >= kFrameClasses) {
    ::operator delete(p);
    return;
  }
  auto* f = static_cast<FreeFrame*>(p);
  f->next = g_freeFrames[c];
  g_freeFrames[c] = f;
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogException(e.what(), record ? record->owner : nullptr);
  } catch (...) {
    Debug::LogException("unknown exception in routine", record ? record->owner : nullptr);
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  SetWait(*this, WaitKind::ScaledSeconds, World::Get().time().time + w.seconds);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  SetWait(*this, WaitKind::RealSeconds, World::Get().time().realtimeSinceStartup + w.seconds);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  SetWait(*this, WaitKind::NextFrame);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
  SetWait(*this, WaitKind::EndOfFrame);
  // End-of-frame waits may end in the frame they start in.
  sinceFrame = World::Get().time().frameCount - 1;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
  SetWait(*this, WaitKind::FixedUpdate);
  // A wait begun inside a fixed step ends at the next one.
  sinceFrame = World::Get().fixedStepCount();
  return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine child) {
  SetWait(*this, WaitKind::Child);
  this->child = World::Get().StartChildRoutine(record, std::move(child));
  return {};
}

void World::OnRoutineAwait(RoutineRecord*) {}

std::unique_ptr<RoutineRecord> World::NewRoutineRecord() {
  std::unique_ptr<RoutineRecord> rec;
  if (spareRoutines_.empty()) {
    rec = std::make_unique<RoutineRecord>();
  } else {
    rec = std::move(spareRoutines_.back());
    spareRoutines_.pop_back();
    *rec = RoutineRecord{};
  }
  rec->token = detail::AcquireHandle();
  return rec;
}

Coroutine World::StartRoutine(Behaviour& owner, Routine routine) {
  if (!routine.valid()) return {};
  auto rec = NewRoutineRecord();
  rec->handle = routine.Release();
  rec->owner = &owner;
  rec->handle.promise().record = rec.get();
  RoutineRecord* raw = rec.get();
  owner.routines_.push_back(raw);
  pendingRoutines_.push_back(std::move(rec));
  Coroutine c;
  c.record_ = raw;
  c.token_ = raw->token;
  Resume(raw);  // runs at once up to its first wait
  return c;
}

RoutineRecord* World::StartChildRoutine(RoutineRecord* parent, Routine child) {
  if (!parent || !child.valid()) return nullptr;
  auto rec = NewRoutineRecord();
  rec->handle = child.Release();
  rec->owner = parent->owner;
  rec->parent = parent;
  ++parent->children;
  rec->handle.promise().record = rec.get();
  RoutineRecord* raw = rec.get();
  parent->owner->routines_.push_back(raw);
  pendingRoutines_.push_back(std::move(rec));
  // The child starts on the next scheduler pass so the parent finishes suspending first.
  raw->handle.promise().wait = WaitKind::None;
  childStarts_.push_back(raw);
  return raw;
}

void World::Resume(RoutineRecord* rec) {
  if (rec->dead || !rec->handle || rec->handle.done()) return;
  ObjectRef<Behaviour> owner(rec->owner);
  rec->running = true;
  rec->handle.promise().wait = WaitKind::None;
  rec->handle.resume();
  rec->running = false;
  if (!owner) {  // the routine destroyed its own behaviour
    rec->dead = true;
  }
  if (rec->dead || rec->handle.done()) FinishRoutine(rec);
  // A child started while it ran: begin it now that the parent is suspended.
  while (!childStarts_.empty()) {
    RoutineRecord* c = childStarts_.back();
    childStarts_.pop_back();
    Resume(c);
  }
}

void World::DetachFromParent(RoutineRecord& rec) {
  if (rec.parent) --rec.parent->children;
  rec.parent = nullptr;
}

void World::FinishRoutine(RoutineRecord* rec) {
  if (rec->running) {
    rec->dead = true;  // destroyed once it suspends
    return;
  }
  bool wasAlive = rec->handle != nullptr;
  rec->dead = true;
  if (rec->handle) {
    rec->handle.destroy();
    rec->handle = nullptr;
  }
  detail::ReleaseHandle(rec->token);
  routinesDirty_ = true;
  // A child ends with its parent. Most routines have none: no walk over every record then.
  if (rec->children > 0)
    for (auto* list : {&routines_, &pendingRoutines_})
      for (auto& r : *list)
        if (r->parent == rec && !r->dead) {
          DetachFromParent(*r);
          FinishRoutine(r.get());
        }
  if (Behaviour* o = rec->owner) std::erase(o->routines_, rec);
  RoutineRecord* parent = rec->parent;
  DetachFromParent(*rec);
  if (wasAlive && parent && !parent->dead && parent->handle) {
    auto& pp = parent->handle.promise();
    if (pp.wait == WaitKind::Child && pp.child == rec) {
      pp.child = nullptr;
      Resume(parent);
    }
  }
}

void World::StopRoutine(RoutineRecord* rec) {
  if (!rec || rec->dead) return;
  if (rec->running) {
    rec->dead = true;
    return;
  }
  RoutineRecord* parent = rec->parent;
  DetachFromParent(*rec);  // a stopped child does not wake its parent...
  FinishRoutine(rec);
  if (parent && !parent->dead && parent->handle) {
    // ...but the parent stops waiting for it (it would wait forever otherwise).
    auto& pp = parent->handle.promise();
    if (pp.child == rec) pp.child = nullptr, pp.wait = WaitKind::NextFrame, pp.sinceFrame = time_.frameCount;
  }
}

void World::StopRoutinesOf(Behaviour& owner) {
  // Taken from the back, so nothing is copied; finishing one may remove its children from the list.
  auto& list = owner.routines_;
  while (!list.empty()) {
    RoutineRecord* r = list.back();
    list.pop_back();
    if (r->dead) continue;
    if (r->running) {
      r->dead = true;
      r->owner = nullptr;  // the owner may be gone by the time the routine suspends
      continue;
    }
    DetachFromParent(*r);
    FinishRoutine(r);
  }
}

void World::ResumeRoutines(WaitKind phase) {
  for (auto& p : pendingRoutines_) routines_.push_back(std::move(p));
  pendingRoutines_.clear();
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineRecord* r = routines_[i].get();
    if (r->dead || r->running || !r->handle) continue;
    auto& p = PromiseOf(r);
    bool ready = false;
    switch (p.wait) {
      case WaitKind::NextFrame:
        ready = phase == WaitKind::NextFrame && p.sinceFrame < time_.frameCount;
        break;
      case WaitKind::ScaledSeconds:
        ready = phase == WaitKind::NextFrame && p.sinceFrame < time_.frameCount && time_.time + 1e-9 >= p.until;
        break;
      case WaitKind::RealSeconds:
        ready = phase == WaitKind::NextFrame && p.sinceFrame < time_.frameCount &&
                time_.realtimeSinceStartup + 1e-9 >= p.until;
        break;
      case WaitKind::EndOfFrame:
        ready = phase == WaitKind::EndOfFrame && p.sinceFrame < time_.frameCount;
        break;
      case WaitKind::FixedUpdate:
        ready = phase == WaitKind::FixedUpdate && p.sinceFrame < fixedStepCount_;
        break;
      case WaitKind::None:
      case WaitKind::Child:
        break;
    }
    if (ready) Resume(r);
  }
}

void World::CompactRoutines() {
  for (auto& p : pendingRoutines_) routines_.push_back(std::move(p));
  pendingRoutines_.clear();
  if (!routinesDirty_) return;
  // Finished records are kept for the next routines: starting one allocates nothing then.
  size_t keep = 0;
  for (size_t i = 0; i < routines_.size(); ++i) {
    auto& r = routines_[i];
    if (r->dead && !r->running) {
      if (r->handle) r->handle.destroy(), r->handle = nullptr;
      detail::ReleaseHandle(r->token);
      spareRoutines_.push_back(std::move(r));
    } else {
      if (keep != i) routines_[keep] = std::move(r);
      ++keep;
    }
  }
  routines_.resize(keep);
  routinesDirty_ = false;
}

}  // namespace eng
