#pragma once

namespace eng {

class World;

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The current world's screen. Sizes are drawable pixels (not window points), origin at the
// bottom-left; headless worlds keep the portrait phone default.
struct ScreenState {
  int width = 1080;
  int height = 1920;
  float dpi = 0;  // 0: unknown (SDL_GetDisplayDPI fails headless); set explicitly
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = true;
  bool autorotateToLandscapeLeft = true;
  bool autorotateToLandscapeRight = true;
};

class Screen {
 public:
  static int width();
  static int height();
  // Called by the window and renderer when the drawable changes; non-positive sizes (a
  // minimised window) are ignored so layouts never divide by zero.
  static void SetSize(int width, int height);
  // The same, for a given world (the renderer sets its target's size before it is current)
  // and under the name tests and headless runs use.
  static void SetSize(World& world, int width, int height);
  static void SetResolution(int width, int height) { SetSize(width, height); }
  static void SetResolution(World& world, int width, int height) { SetSize(world, width, height); }
  static float dpi();
  static void set_dpi(float dpi);
  static ScreenOrientation orientation();
  static void set_orientation(ScreenOrientation o);
  static bool autorotateToPortrait();
  static void set_autorotateToPortrait(bool on);
  static bool autorotateToPortraitUpsideDown();
  static void set_autorotateToPortraitUpsideDown(bool on);
  static bool autorotateToLandscapeLeft();
  static void set_autorotateToLandscapeLeft(bool on);
  static bool autorotateToLandscapeRight();
  static void set_autorotateToLandscapeRight(bool on);
  static ScreenState& state();
};

}  // namespace eng
