#pragma once

namespace eng {

class World;

// A service the frame loop calls at fixed points (input, physics, rendering, audio).
// Systems are created by the modules that need them; the core knows only this interface.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Lower runs first within each phase.
  virtual int Order() const { return 0; }
  // Phase 1: platform events into input, pause and focus.
  virtual void PollEvents(World&) {}
  // Phase 2, per fixed step, after FixedUpdate: physics step and trigger callbacks.
  virtual void FixedStep(World&, float /*dt*/) {}
  // Phase 5: draw. Not called headless.
  virtual void Render(World&) {}
  // After deferred destroys; last call of the frame.
  virtual void EndFrame(World&) {}
  // Application notifications, after every behaviour has had its callback (saves flush here).
  virtual void ApplicationPause(World&, bool /*paused*/) {}
  virtual void ApplicationFocus(World&, bool /*focused*/) {}
  virtual void ApplicationQuit(World&) {}
};

}  // namespace eng
