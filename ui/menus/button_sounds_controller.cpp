/*
 * Counts each click and plays the shared sound, passing its own transform.
 */
#include "ui/menus/button_sounds_controller.h"

#include "engine/core/game_object.h"

void ButtonSoundsController::OnButtonClick() {
  ++clicks;
  clickSound.Play(&transform());
}
