#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "profile/upgrades/base_level_stat_handler.h"
#include "profile/upgrades/levels_handler.h"
#include "profile/upgrades/upgradable_controller.h"

// Base of scene components that follow one statistic's level: finds the levels of the nearest
// UpgradableController above it on first use.
class UpgradableValue : public eng::Behaviour {
 public:
  std::string type;  // the statistic's typeId

  // Null while no controller above has been set up.
  LevelsHandler* GetLevelsHandler();
  // The live handler of (UPGRADE, type), or null.
  const BaseLevelStatHandler* GetHandler();

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("type", type);
  }

 private:
  // The controller rather than its levels: a handle that reads null once it is gone.
  eng::ObjectRef<UpgradableController> controller_;
  SavedDataTUType typeId_;
  std::string typeIdFor_;  // `type` that typeId_ was built from
};
