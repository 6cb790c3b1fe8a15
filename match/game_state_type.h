#pragma once
#include <functional>

#include "toolkit/fsm/state_base.h"

class IInputsListener;

// A phase of the match; it may name who receives touch input while it is current.
class GameStateType : public Ovix::MoxaToolkit::FSM::StateBase<GameStateType> {
 public:
  std::function<IInputsListener*()> getInputsListenerFunc;
};
