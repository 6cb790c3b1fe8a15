#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/input_event.h"

namespace eng {

// Input made up as frames come (a test's script, a bot) that the InputSystem plays instead of
// SDL's events. Asked once per frame, frames counting from 0 at InputSystem::PlayInput, so a
// source holds only what it needs for the frames ahead, however long the run.
class IInputSource {
 public:
  virtual ~IInputSource() = default;
  // Appends the events of `frame` to out. Frames come in increasing order, each once.
  virtual void Events(int64_t frame, std::vector<InputEvent>& out) = 0;
  // True when no frame from `frame` on has events.
  virtual bool Done(int64_t frame) const = 0;
};

}  // namespace eng
