/*
 * Stops game time when focus is lost and restores the previous time scale when it returns;
 * repeated notifications cannot overwrite the saved scale.
 */
#include "game/focus_pause.h"

#include "engine/core/component_type.h"
#include "engine/core/time.h"
#include "engine/serial/register_component.h"

void FocusPause::OnApplicationFocus(bool focus) {
  if (!focus && !paused_) {
    paused_ = true;
    resumeScale_ = eng::Time::timeScale();
    eng::Time::set_timeScale(0);
  } else if (focus && paused_) {
    paused_ = false;
    eng::Time::set_timeScale(resumeScale_);
  }
}

void RegisterFocusPause() { eng::RegisterComponent<FocusPause>(); }
