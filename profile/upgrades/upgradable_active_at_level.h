#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "profile/upgrades/upgradable_value.h"
#include "toolkit/fx/fx.h"

// Shows objects and enables components once a statistic reaches a level (a vehicle part that
// appears with an upgrade), with an effect when that happens in front of the player.
class UpgradableActiveAtLevel : public UpgradableValue {
 public:
  int32_t activeAtLevel = 0;  // counted from 1: the level shown on the button
  std::vector<eng::ObjectRef<eng::GameObject>> gameObjectsToActivate;
  std::vector<eng::ObjectRef<eng::Behaviour>> behavioursToEnable;
  eng::ObjectRef<Ovix::MoxaToolkit::FX> onActivateFx;
  eng::Event<eng::GameObject*> onShow;
  bool On = false;

  void Start() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    UpgradableValue::Reflect(v);
    v("activeAtLevel", activeAtLevel);
    v("gameObjectsToActivate", gameObjectsToActivate);
    v("behavioursToEnable", behavioursToEnable);
    v("onActivateFx", onActivateFx);
  }

 private:
  void Refresh(bool first);
  void OnRefreshed() { Refresh(false); }
  bool subscribed_ = false;
};
