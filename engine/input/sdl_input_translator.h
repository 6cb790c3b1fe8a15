#pragma once
#include <vector>

#include "engine/input/input_event.h"

union SDL_Event;

namespace eng {

// Turns one SDL input event into engine input events (nothing for other events). Finger
// coordinates are normalised to the window, so they scale by the screen's pixel size with Y
// flipped; mouse coordinates are window points, scaled to drawable pixels when the window is
// known. Events SDL synthesises (mouse from touch, touch from mouse) are dropped, since we
// turn the real mouse into a touch ourselves.
void TranslateSdlInput(const SDL_Event& e, int screenWidth, int screenHeight, std::vector<InputEvent>& out);

}  // namespace eng
