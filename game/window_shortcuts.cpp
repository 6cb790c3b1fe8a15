/*
 * Switches the window between windowed and desktop full screen on F11, and does nothing when there
 * is no window.
 */
#include "game/window_shortcuts.h"

#include <SDL.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"

void WindowShortcuts::Update() {
  if (!eng::Input::GetKeyDown(eng::KeyCode::F11)) return;
  auto* render = world()->GetSystem<eng::RenderSystem>();
  SDL_Window* window = render ? render->window() : nullptr;
  if (!window) return;
  // The mask includes SDL's plain full-screen bit, so either kind of full screen goes back to a
  // window.
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    eng::Debug::LogWarning(std::string("Full screen switch failed: ") + SDL_GetError());
}
