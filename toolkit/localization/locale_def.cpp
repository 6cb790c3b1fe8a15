/*
 * Hands a table to the scene's manager, which also raises its language-changed event; without a
 * manager it only logs an error.
 */
#include "toolkit/localization/locale_def.h"

#include "engine/core/debug.h"
#include "toolkit/localization/localization_manager.h"

namespace Ovix::MoxaToolkit::Localization {

void LocaleDef::Test() {
  if (LocalizationManager* manager = LocalizationManager::Instance())
    manager->TestLocale(this);
  else
    eng::Debug::LogError("LocaleDef.Test: there is no LocalizationManager in the scene.", this);
}

}  // namespace Ovix::MoxaToolkit::Localization
