#pragma once
#include <string_view>

#include "engine/math/types.h"

namespace eng {

// Began and Ended (or Canceled) each last exactly one frame; in between a touch is Moved on
// frames where its position changed and Stationary otherwise. Canceled: the system took the
// touch away (focus lost, application sent to the background); no Ended follows.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

std::string_view TouchPhaseName(TouchPhase phase);

struct Touch {
  int fingerId = -1;            // small, stable for the touch's life; freed ids are reused
  Vector2 position{0, 0};       // pixels, origin bottom-left
  Vector2 deltaPosition{0, 0};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace eng
