/*
 * Reads and writes a ScreenState kept as a service of a world, so each world has its own size, dpi
 * and rotation settings. Setters only store values here; they do not touch a window.
 */
#include "engine/platform/screen.h"

#include "engine/core/world.h"

namespace eng {

ScreenState& Screen::state() { return World::Get().Service<ScreenState>(); }

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }

void Screen::SetSize(int width, int height) { SetSize(World::Get(), width, height); }

// Takes the world explicitly, for callers whose world may not be the current one.
void Screen::SetSize(World& world, int width, int height) {
  if (width <= 0 || height <= 0) return;
  auto& s = world.Service<ScreenState>();
  s.width = width;
  s.height = height;
}

float Screen::dpi() { return state().dpi; }
// Negative values become 0, and so does NaN, because it fails the comparison.
void Screen::set_dpi(float dpi) { state().dpi = dpi > 0 ? dpi : 0; }
ScreenOrientation Screen::orientation() { return state().orientation; }
// Stored as given, without checking it against the autorotate flags, which are independent of it.
void Screen::set_orientation(ScreenOrientation o) { state().orientation = o; }
bool Screen::autorotateToPortrait() { return state().autorotateToPortrait; }
void Screen::set_autorotateToPortrait(bool on) { state().autorotateToPortrait = on; }
bool Screen::autorotateToPortraitUpsideDown() { return state().autorotateToPortraitUpsideDown; }
void Screen::set_autorotateToPortraitUpsideDown(bool on) { state().autorotateToPortraitUpsideDown = on; }
bool Screen::autorotateToLandscapeLeft() { return state().autorotateToLandscapeLeft; }
void Screen::set_autorotateToLandscapeLeft(bool on) { state().autorotateToLandscapeLeft = on; }
bool Screen::autorotateToLandscapeRight() { return state().autorotateToLandscapeRight; }
void Screen::set_autorotateToLandscapeRight(bool on) { state().autorotateToLandscapeRight = on; }

}  // namespace eng
