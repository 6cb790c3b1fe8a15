/*
 * Ties the click and toggle events of its own object to the scene's sound controller, from the
 * first enable that finds one until destruction.
 */
#include "ui/menus/button_click_sound.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "ui/menus/button_sounds_controller.h"

void ButtonClickSound::OnEnable() {
  // With no controller the flag stays false and a later enable tries again; once set, it keeps
  // re-enabling from adding the handlers twice.
  if (subscribed_ || !ButtonSoundsController::Instance()) return;
  subscribed_ = true;
  if (auto* b = GetComponent<eng::Button>()) b->onClick += eng::Bind(this, &ButtonClickSound::OnClick);
  if (auto* t = GetComponent<eng::Toggle>()) t->onValueChanged += eng::Bind(this, &ButtonClickSound::OnToggle);
}

void ButtonClickSound::OnDestroy() {
  if (!subscribed_) return;
  if (auto* b = GetComponent<eng::Button>()) b->onClick -= eng::Bind(this, &ButtonClickSound::OnClick);
  if (auto* t = GetComponent<eng::Toggle>()) t->onValueChanged -= eng::Bind(this, &ButtonClickSound::OnToggle);
}

void ButtonClickSound::OnClick() {
  if (ButtonSoundsController* c = ButtonSoundsController::Instance()) c->OnButtonClick();
}
