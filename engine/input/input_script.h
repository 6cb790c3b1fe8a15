#pragma once
#include <optional>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/input_source.h"
#include "engine/input/key_code.h"
#include "engine/math/types.h"

namespace eng {

// A test's input: timed steps, stored ahead, that the InputSystem plays instead of SDL input.
// Frame 0 is the first frame polled after InputSystem::PlayScript; a step takes effect in its
// frame's Update. For long or endless input, write an IInputSource that makes it up per frame.
// Positions are pixels with the origin at the bottom-left; the finger number is the touch's
// fingerId. Steps of one frame apply in the order they were added, under InputState's rule
// that a channel's edge holds its later events back a frame.
class InputScript final : public IInputSource {
 public:
  struct Step {
    int frame = 0;
    InputEvent event;
  };

  InputScript& Down(int frame, Vector2 position, int finger = 0);
  InputScript& Move(int frame, Vector2 position, int finger = 0);
  InputScript& Up(int frame, int finger = 0);  // where the finger last was
  InputScript& Up(int frame, Vector2 position, int finger);
  InputScript& Cancel(int frame, int finger = 0);
  InputScript& KeyDown(int frame, KeyCode key);
  InputScript& KeyUp(int frame, KeyCode key);
  // Down at `frame`, up one frame later.
  InputScript& Press(int frame, KeyCode key);
  InputScript& Tap(int frame, Vector2 position, int finger = 0);
  // Down at `frame` on `from`, then one move per frame along the line, reaching `to` at
  // frame + moveFrames, up the frame after.
  InputScript& Drag(int frame, Vector2 from, Vector2 to, int moveFrames, int finger = 0);
  // The system takes all touches and keys away (focus lost).
  InputScript& CancelAll(int frame);

  // Steps sorted by frame (stable).
  const std::vector<Step>& steps() const { return steps_; }
  int lastFrame() const { return steps_.empty() ? -1 : steps_.back().frame; }

  // Playback, from the first step on.
  void Events(int64_t frame, std::vector<InputEvent>& out) override;
  bool Done(int64_t frame) const override;

 private:
  InputScript& Add(int frame, InputEvent e);
  std::vector<Step> steps_;
  size_t cursor_ = 0;  // the first step not played yet
};

}  // namespace eng
