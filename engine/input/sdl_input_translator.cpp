/*
 * Turns a single SDL event into at most one engine InputEvent, appended to the caller's vector. A
 * switch on the event type selects the finger, mouse button, mouse motion, wheel, key or text
 * branch, and each branch returns early for input it rejects. Finger and mouse positions reach the
 * same space, pixels with the origin at the bottom-left, by different scaling. No state is kept
 * between calls, so output order follows call order.
 */
#include "engine/input/sdl_input_translator.h"

#include <SDL.h>

namespace eng {

namespace {

using Type = InputEvent::Type;

// Window points to drawable pixels, origin bottom-left.
Vector2 MousePixels(uint32_t windowId, int x, int y, int screenHeight) {
  // The scale stays 1 when the id is 0, the window is not found or a size is not positive; points
  // then count as pixels.
  float sx = 1, sy = 1;
  if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetWindowSizeInPixels(w, &pw, &ph);
    if (ww > 0 && wh > 0 && pw > 0 && ph > 0) {
      sx = static_cast<float>(pw) / static_cast<float>(ww);
      sy = static_cast<float>(ph) / static_cast<float>(wh);
    }
  }
  // With an 800x600 window, a 1600x1200 drawable and screenHeight 1200, the point (100, 50)
  // becomes (200, 1100).
  return {static_cast<float>(x) * sx, static_cast<float>(screenHeight) - static_cast<float>(y) * sy};
}

// SDL buttons 1 left, 2 middle, 3 right -> 0 left, 1 right, 2 middle.
int ButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      // Negative marks a button the engine has no index for; the caller drops the event.
      return -1;
  }
}

}  // namespace

void TranslateSdlInput(const SDL_Event& e, int screenWidth, int screenHeight, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      // SDL's finger y grows downwards, so y 0.25 on a 1000 pixel high screen gives 750.
      const Vector2 pos(e.tfinger.x * static_cast<float>(screenWidth),
                        (1.0f - e.tfinger.y) * static_cast<float>(screenHeight));
      const Type t = e.type == SDL_FINGERDOWN ? Type::PointerDown
                     : e.type == SDL_FINGERUP ? Type::PointerUp
                                              : Type::PointerMove;
      out.push_back(InputEvent::Pointer(t, InputChannel::Finger(e.tfinger.touchId, e.tfinger.fingerId), pos));
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      const int b = ButtonIndex(e.button.button);
      if (b < 0) return;
      out.push_back(InputEvent::Mouse(e.type == SDL_MOUSEBUTTONDOWN ? Type::MouseButtonDown : Type::MouseButtonUp,
                                      MousePixels(e.button.windowID, e.button.x, e.button.y, screenHeight), b));
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      out.push_back(
          InputEvent::Mouse(Type::MouseMove, MousePixels(e.motion.windowID, e.motion.x, e.motion.y, screenHeight)));
      return;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // A flipped wheel reports its amounts with the opposite sign; multiplying by -1 turns them
      // back.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InputEvent ev;
      ev.type = Type::MouseWheel;
      ev.wheel = Vector2(e.wheel.preciseX, e.wheel.preciseY) * flip;
      out.push_back(ev);
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key sends further SDL_KEYDOWN events with repeat set. Dropping them leaves one
      // KeyDown per press.
      if (e.key.repeat) return;
      const KeyCode k = KeyCodeFromSdl(e.key.keysym.sym);
      if (k == KeyCode::None) return;
      out.push_back(InputEvent::KeyEvent(e.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp, k));
      return;
    }
    case SDL_TEXTINPUT: {
      InputEvent ev;
      ev.type = Type::Text;
      ev.text = e.text.text;
      out.push_back(ev);
      return;
    }
    default:
      return;
  }
}

}  // namespace eng
