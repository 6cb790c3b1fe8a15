/*
 * Gathers a frame's input into pending_ and hands it to InputState as one batch. PollEvents drains
 * SDL through HandleSdlEvent, where listeners look first, window and application events become
 * world notifications, and other events are translated into pending_. A playing source then
 * appends its own events. Focus loss and pausing queue their cancel in the same list, so it keeps
 * its place among the other events.
 */
#include "engine/input/input_system.h"

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/input/sdl_input_translator.h"
#include "engine/platform/screen.h"

namespace eng {

void InputSystem::PollEvents(World& world) {
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleSdlEvent(world, e);
  }
  // After this, sourceFrame_ is the next frame to ask for, which is what scriptDone tests: after
  // the first poll (frame 0) it asks Done(1).
  if (source_) source_->Events(sourceFrame_++, pending_);
  // Swapped, not moved, so pending_ keeps its storage for the next frame's events.
  frameEvents_.clear();
  std::swap(frameEvents_, pending_);
  world.Service<InputState>().Update(frameEvents_);
}

int InputSystem::AddEventListener(EventListener listener) {
  listeners_.push_back(std::make_shared<Listener>(Listener{nextToken_, std::move(listener), false}));
  return nextToken_++;
}

void InputSystem::RemoveEventListener(int token) {
  for (auto& l : listeners_)
    if (l->token == token) l->removed = true;
  // During a dispatch the entry is only marked, since erasing would shift the indices
  // HandleSdlEvent is walking; the outermost dispatch erases it.
  if (!dispatching_) std::erase_if(listeners_, [](const std::shared_ptr<Listener>& l) { return l->removed; });
}

void InputSystem::PlayInput(std::unique_ptr<IInputSource> source) {
  source_ = std::move(source);
  sourceFrame_ = 0;
}

void InputSystem::PlayScript(InputScript script) { PlayInput(std::make_unique<InputScript>(std::move(script))); }

void InputSystem::StopScript() { source_.reset(); }

bool InputSystem::scriptDone() const { return !source_ || source_->Done(sourceFrame_); }

void InputSystem::CancelAll() {
  InputEvent e;
  e.type = InputEvent::Type::CancelAll;
  // Queued directly, past the source_ check in HandleSdlEvent, so losing focus cancels touches
  // during a script too.
  pending_.push_back(e);
}

void InputSystem::SetFocus(World& world, bool focused) {
  // Repeated reports of one state stop here, so the world is notified only on a change.
  if (focused == focused_) return;
  focused_ = focused;
  if (!focused) CancelAll();
  world.NotifyFocus(focused);
}

void InputSystem::SetPaused(World& world, bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) CancelAll();
  world.NotifyPause(paused);
}

void InputSystem::HandleSdlEvent(World& world, const SDL_Event& e) {
  bool consumed = false;
  const size_t n = listeners_.size();  // listeners added meanwhile start with the next event
  ++dispatching_;
  for (size_t i = 0; i < n && !consumed; ++i) {
    // Own reference: a listener that adds another may reallocate listeners_ while this one runs.
    std::shared_ptr<Listener> l = listeners_[i];
    if (!l->removed && l->fn) consumed = l->fn(e);
  }
  // A listener may call HandleSdlEvent again; only the outermost call, back at depth 0, erases.
  if (--dispatching_ == 0) std::erase_if(listeners_, [](const std::shared_ptr<Listener>& l) { return l->removed; });

  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      world.RequestQuit();
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(world, true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(world, false);
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetFocus(world, false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetFocus(world, true);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(world, true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          SetPaused(world, false);
          break;
        case SDL_WINDOWEVENT_SHOWN:
          SetPaused(world, false);
          if (SDL_Window* win = SDL_GetWindowFromID(e.window.windowID)) {
            int w = 0, h = 0;
            SDL_GetWindowSizeInPixels(win, &w, &h);
            Screen::SetSize(w, h);
          }
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: {
          // data1/data2 are window points; with a window at hand take its drawable pixels.
          int w = e.window.data1, h = e.window.data2;
          if (SDL_Window* win = SDL_GetWindowFromID(e.window.windowID)) SDL_GetWindowSizeInPixels(win, &w, &h);
          Screen::SetSize(w, h);
          break;
        }
        default:
          break;
      }
      return;
    default:
      break;
  }
  // Window and quit events have returned by now, so consuming or playing a source holds back input
  // alone.
  if (consumed || source_) return;
  // Uses the size as of this event, so a resize earlier in the queue already counts.
  TranslateSdlInput(e, Screen::width(), Screen::height(), pending_);
}

}  // namespace eng
