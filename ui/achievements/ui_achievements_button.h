#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/button.h"
#include "toolkit/ui/ui_menu_base.h"

// Opens a menu (the achievements list) when the button on its object is clicked.
class UIAchievementsButton : public eng::Behaviour {
 public:
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIMenuBase> menu;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("menu", menu);
  }

  void Open();
  void Awake() override;
  void OnDestroy() override;

 private:
  eng::ObjectRef<eng::Button> button_;
};
