/*
 * Joins the settings switches to AppSettings in both directions: OnSetup copies the saved values
 * into the toggles, and each toggle's change event writes its new value back. Show refreshes the
 * version text and asks the SDK whether the privacy button is needed, but does not read the
 * switches again.
 */
#include "ui/menus/ui_settings.h"

#include "app/controller/app_settings.h"
#include "app/controller/version_data.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui/menus/zindle_of.h"

void UISettings::Awake() {
  if (eng::Toggle* t = vibrationToggle.get()) t->onValueChanged += eng::Bind(this, &UISettings::ToggleVibrate);
  if (eng::Toggle* t = soundsToggle.get()) t->onValueChanged += eng::Bind(this, &UISettings::ToggleAudio);
  if (eng::Toggle* t = musicToggle.get()) t->onValueChanged += eng::Bind(this, &UISettings::ToggleMusic);
  // The reference is to the whole object because Show switches it on and off; the click event
  // belongs to its Button component.
  if (eng::GameObject* g = gdprButton.get())
    if (auto* b = g->GetComponent<eng::Button>()) b->onClick += eng::Bind(this, &UISettings::OnGdprClick);
}

// Mirrors Awake line by line; a handler added there needs its removal here.
void UISettings::OnDestroy() {
  if (eng::Toggle* t = vibrationToggle.get()) t->onValueChanged -= eng::Bind(this, &UISettings::ToggleVibrate);
  if (eng::Toggle* t = soundsToggle.get()) t->onValueChanged -= eng::Bind(this, &UISettings::ToggleAudio);
  if (eng::Toggle* t = musicToggle.get()) t->onValueChanged -= eng::Bind(this, &UISettings::ToggleMusic);
  if (eng::GameObject* g = gdprButton.get())
    if (auto* b = g->GetComponent<eng::Button>()) b->onClick -= eng::Bind(this, &UISettings::OnGdprClick);
}

void UISettings::OnSetup() {
  InitVibrate();
  InitSounds();
}

// Without notifying: showing the saved value must not write it back.
void UISettings::InitVibrate() {
  AppSettings* s = AppSettings::Instance();
  if (eng::Toggle* t = vibrationToggle.get(); t && s) t->SetIsOnWithoutNotify(s->VibrationsEnabled());
}

void UISettings::InitSounds() {
  AppSettings* s = AppSettings::Instance();
  // Without settings the toggles keep the state they already have.
  if (!s) return;
  if (eng::Toggle* t = soundsToggle.get()) t->SetIsOnWithoutNotify(s->AudioEnabled());
  if (eng::Toggle* t = musicToggle.get()) t->SetIsOnWithoutNotify(s->MusicEnabled());
}

void UISettings::Show() {
  UIMenu::Show();
  if (auto* text = version.get())
    if (VersionData* v = VersionUtils::GetVersionData()) text->set_text(v->GetVersionLongName());
  // Hidden before the request, so the button stays away until the answer comes, and an answer
  // given at once is not overwritten.
  if (eng::GameObject* g = gdprButton.get()) g->SetActive(false);
  if (IZindle* z = ZindleOf(appController)) {
    // The callback holds a reference to the button alone and tests it, so it does not need this
    // screen to exist when the answer arrives.
    eng::ObjectRef<eng::GameObject> button(gdprButton.get());
    z->RequestGdprApplicability([button](bool applies) {
      if (button) button->SetActive(applies);
    });
  }
}

void UISettings::ToggleVibrate(bool on) {
  if (AppSettings* s = AppSettings::Instance()) s->SetVibrationsEnabled(on);
}
void UISettings::ToggleAudio(bool on) {
  if (AppSettings* s = AppSettings::Instance()) s->SetAudioEnabled(on);
}
void UISettings::ToggleMusic(bool on) {
  if (AppSettings* s = AppSettings::Instance()) s->SetMusicEnabled(on);
}

void UISettings::ShowGdpr() {
  if (IZindle* z = ZindleOf(appController)) z->ShowGDPRSettings();
}
