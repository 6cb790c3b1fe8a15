#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/input/input_event.h"
#include "engine/input/input_script.h"
#include "engine/input/input_source.h"

union SDL_Event;

namespace eng {

// Phase 1 of the frame: drains SDL's event queue (when SDL's event loop is up; headless it
// simply sees nothing) and feeds the world's InputState. Also turns the window's life into
// world notifications: quit -> RequestQuit, focus lost/gained -> NotifyFocus, minimised and
// restored (or the mobile background/foreground events) -> NotifyPause, and size changes into
// the Screen size. Losing the focus or going to the background cancels every touch.
class InputSystem : public WorldSystem {
 public:
  // Gets every SDL event before input does; returning true consumes an input event (the debug
  // GUI under the pointer). Quit and window events always reach the system as well.
  using EventListener = std::function<bool(const SDL_Event&)>;

  int Order() const override { return -100; }
  void PollEvents(World& world) override;

  int AddEventListener(EventListener listener);  // returns a token for RemoveEventListener
  void RemoveEventListener(int token);

  // Plays `source` from the next frame on, instead of SDL's input events, until StopScript.
  void PlayInput(std::unique_ptr<IInputSource> source);
  // PlayInput of a copy of `script`.
  void PlayScript(InputScript script);
  void StopScript();
  bool scriptPlaying() const { return source_ != nullptr; }
  // True once the playing source has nothing more to give.
  bool scriptDone() const;

  // One SDL event as if it had been polled (for hosts that run their own event loop).
  void HandleSdlEvent(World& world, const SDL_Event& e);

  bool focused() const { return focused_; }
  bool paused() const { return paused_; }

 private:
  void SetFocus(World& world, bool focused);
  void SetPaused(World& world, bool paused);
  void CancelAll();

  struct Listener {
    int token;
    EventListener fn;
    bool removed = false;  // erased after dispatch: the listener may be the one running
  };
  std::vector<std::shared_ptr<Listener>> listeners_;  // shared: a listener may add others while it runs
  int nextToken_ = 1;
  int dispatching_ = 0;
  std::vector<InputEvent> pending_;
  std::vector<InputEvent> frameEvents_;
  std::unique_ptr<IInputSource> source_;
  int64_t sourceFrame_ = 0;
  bool focused_ = true;
  bool paused_ = false;
};

}  // namespace eng
