#pragma once
#include "engine/core/reflect_refs.h"
#include "ui/hud/ui_screen_end.h"
#include "ui/root/ui_menu.h"

// The end screen of a won race: the level badge and the new-best badge always show.
class UIVictory : public UIMenu {
 public:
  eng::ObjectRef<UIScreenEnd> screenEnd;

  template <class V>
  void Reflect(V& v) {
    UIMenu::Reflect(v);
    v("screenEnd", screenEnd);
  }

  void OnSetup() override {
    if (UIScreenEnd* s = screenEnd.get()) s->Setup(appController);
  }
  void Show() override;
  void Quit();
};
