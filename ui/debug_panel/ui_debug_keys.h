#pragma once
#include "app/controller/app_controller.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "ui/debug_panel/ui_debug_toggle.h"

// The debug functions' keyboard keys, live once the panel has been unlocked and while no text
// field takes the keyboard.
class UIDebugKeys : public eng::Behaviour {
 public:
  eng::ObjectRef<AppController> app;  // found in the scene at creation when not set
  eng::ObjectRef<UIDebugToggle> toggle;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("app", app);
    v("toggle", toggle);
  }

  void Awake() override;
  void Update() override;
};
