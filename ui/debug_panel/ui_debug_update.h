#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "ui/debug_panel/ui_debug.h"

// Refreshes the panel's version and cohort line whenever its object is shown.
class UIDebugUpdate : public eng::Behaviour {
 public:
  eng::ObjectRef<UIDebug> uiDebug;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("uiDebug", uiDebug);
  }

  void OnEnable() override {
    if (UIDebug* d = uiDebug.get()) d->UpdateInfo();
  }
};
