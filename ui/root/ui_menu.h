#pragma once
#include "toolkit/ui/ui_menu_base.h"

class AppController;

// A game screen: a menu that knows the application controller, handed over by the root
// controller before any screen is shown.
class UIMenu : public Ovix::MoxaToolkit::UI::UIMenuBase {
 public:
  AppController* appController = nullptr;

  void Setup(AppController* controller) {
    appController = controller;
    OnSetup();
  }
  virtual void OnSetup() {}
};
