#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/object.h"

namespace eng {

class Behaviour;
class World;

// What a suspended routine waits for.
enum class WaitKind : uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, FixedUpdate, Child };

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

namespace detail {
struct RoutineRecord;
}

// The return type of a timed routine: a member coroutine of a Behaviour, parameters by value
// (a capturing lambda coroutine would dangle). Start it with Behaviour::StartCoroutine; awaiting
// another Routine runs it as a child and resumes when it ends.
class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;        // time the wait ends, in the clock of its kind
    int64_t sinceFrame = 0;  // frame the wait started; waits never end in the same frame
    detail::RoutineRecord* record = nullptr;
    detail::RoutineRecord* child = nullptr;

    // Frames come from a free list per size class (main thread only), so starting a routine in
    // a steady game allocates nothing once a frame of its size has been used before.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForEndOfFrame);
    std::suspend_always await_transform(WaitForFixedUpdate);
    std::suspend_always await_transform(Routine child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, nullptr);
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, nullptr); }
  bool valid() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

// Handle to a started routine, for StopCoroutine. Null when the routine did not start.
class Coroutine {
 public:
  Coroutine() = default;
  bool IsRunning() const;
  explicit operator bool() const { return record_ != nullptr; }

 private:
  friend class Behaviour;
  friend class World;
  detail::RoutineRecord* Live() const { return token_.alive() ? record_ : nullptr; }
  detail::RoutineRecord* record_ = nullptr;
  detail::ObjectHandle token_;  // ends when the routine does, or with its world
};

namespace detail {
struct RoutineRecord {
  Routine::Handle handle;
  Behaviour* owner = nullptr;
  RoutineRecord* parent = nullptr;  // a routine waiting for this one
  int children = 0;                 // records whose parent this is (ending one scans only then)
  bool running = false;
  bool dead = false;   // stopped or finished; frame destroyed when no longer running
  ObjectHandle token;  // what Coroutine handles check
};
}  // namespace detail

}  // namespace eng
