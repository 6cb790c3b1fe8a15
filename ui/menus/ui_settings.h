#pragma once
#include "engine/core/reflect_refs.h"
#include "engine/ui/toggle.h"
#include "ui/root/ui_menu.h"
#include "ui/widgets/text_wrapper.h"

// The settings popup: vibration, sound and music switches kept in AppSettings, the version,
// and the privacy button, shown only when the SDK says consent rules apply to this player.
class UISettings : public UIMenu {
 public:
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> version;
  eng::ObjectRef<eng::Toggle> vibrationToggle;
  eng::ObjectRef<eng::Toggle> soundsToggle;
  eng::ObjectRef<eng::Toggle> musicToggle;
  eng::ObjectRef<eng::GameObject> gdprButton;

  template <class V>
  void Reflect(V& v) {
    UIMenu::Reflect(v);
    v("version", version);
    v("vibrationToggle", vibrationToggle);
    v("soundsToggle", soundsToggle);
    v("musicToggle", musicToggle);
    v("gdprButton", gdprButton);
  }

  void OnSetup() override;
  void Show() override;
  void InitVibrate();
  void InitSounds();
  void ToggleVibrate(bool on);
  void ToggleAudio(bool on);
  void ToggleMusic(bool on);
  void ShowGdpr();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGdprClick() { ShowGdpr(); }
};
