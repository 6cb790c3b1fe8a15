#pragma once
#include <type_traits>

#include "engine/core/time.h"
#include "toolkit/fsm/state_base.h"

namespace Ovix::MoxaToolkit::FSM {

// Runs one current state at a time; the owner calls Update() once per frame. States are owned
// by the caller and must outlive the machine's use of them. Durations are in game time (scaled),
// so they stand still while the time scale is 0.
template <class T>
class FiniteStateMachine {
 public:
  T* CurrentState() const { return current_; }
  float currentStateStartTime = 0.0f;

  // Leaves the current state and enters `state` (re-entering when it is the current one).
  // A start callback may itself call SetState: the inner change wins and the outer call does
  // nothing more.
  void SetState(T* state) {
    static_assert(std::is_base_of_v<StateBase<T>, T>, "T must derive from StateBase<T>");
    if (!state) return;
    if (current_) static_cast<StateBase<T>*>(current_)->Leave();
    currentStateStartTime = eng::Time::time();
    current_ = state;
    static_cast<StateBase<T>*>(state)->Enter();
  }

  void Update() {
    if (!current_) return;
    static_cast<StateBase<T>*>(current_)->Update();
    // The update callback may have changed the state: the timer applies to the one current now.
    T* now = current_;
    if (!now) return;
    T* next = static_cast<StateBase<T>*>(now)->NextState();
    if (next && static_cast<StateBase<T>*>(now)->MaxDuration() <= GetCurrentStateDuration()) SetState(next);
  }

  float GetCurrentStateDuration() const { return eng::Time::time() - currentStateStartTime; }

 private:
  T* current_ = nullptr;
};

}  // namespace Ovix::MoxaToolkit::FSM
