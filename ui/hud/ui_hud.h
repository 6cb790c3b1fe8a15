#pragma once
#include "engine/core/reflect_refs.h"
#include "ui/hud/ui_coins.h"

// What stays over every screen: the coin counter, which never hides.
class UIHud : public eng::Behaviour {
 public:
  eng::ObjectRef<UICoins> uiCoins;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("uiCoins", uiCoins);
  }

  void Setup(AppController* app) {
    if (UICoins* c = uiCoins.get()) {
      c->Setup(app);
      c->SetKeepVisible(true);
    }
  }
};
