/*
 * Finds the controller above a component and the handler of its statistic, keeping both the
 * controller and the built identifier between calls.
 */
#include "profile/upgrades/upgradable_value.h"

#include "profile/upgrades/upgradable_controller.h"

LevelsHandler* UpgradableValue::GetLevelsHandler() {
  if (!controller_) controller_ = GetComponentInParent<UpgradableController>(true);
  UpgradableController* c = controller_.get();
  return c ? c->CurrentLevelsHandler() : nullptr;
}

const BaseLevelStatHandler* UpgradableValue::GetHandler() {
  LevelsHandler* levels = GetLevelsHandler();
  if (!levels) return nullptr;
  // Rebuilds the identifier only when `type` changed, which avoids copying strings on each call.
  if (typeIdFor_ != type || typeId_.type != SavedDataTUCategory::UPGRADE) {
    typeId_ = SavedDataTUType(SavedDataTUCategory::UPGRADE, type);
    typeIdFor_ = type;
  }
  return levels->GetLevel(typeId_);
}
