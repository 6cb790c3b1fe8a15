#pragma once
#include <functional>

namespace Ovix::MoxaToolkit::FSM {

// A state with optional start, update and leave callbacks and an optional timed automatic
// transition. T is the concrete state type (StateBase<T> derived).
template <class T>
class StateBase {
 public:
  using Action = std::function<void()>;

  Action startAction;
  Action updateAction;
  Action leaveAction;

  virtual ~StateBase() = default;

  // After `duration` seconds of game time in this state, the machine moves to nextState.
  void SetAutoTransition(T* nextState, float duration) {
    nextState_ = nextState;
    maxDuration_ = duration;
  }
  float MaxDuration() const { return maxDuration_; }
  T* NextState() const { return nextState_; }

  void Enter() {
    if (startAction) startAction();
  }
  void Update() {
    if (updateAction) updateAction();
  }
  void Leave() {
    if (leaveAction) leaveAction();
  }

 private:
  float maxDuration_ = 0.0f;
  T* nextState_ = nullptr;  // none: no automatic transition
};

}  // namespace Ovix::MoxaToolkit::FSM
