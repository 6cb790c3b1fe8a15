/*
 * Registers the localisation components and table assets with the engine, which lets JSON files
 * name them. Call it before loading such a file; the tests do so before each case, so repeated
 * calls must stay possible.
 */
#include "toolkit/localization/register_localization.h"

#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/locales_list.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/localization/localized_text.h"

namespace Ovix::MoxaToolkit::Localization {

void RegisterLocalization() {
  eng::RegisterComponent<LocalizationManager>();
  eng::RegisterComponent<LocalizedText>();
  eng::AssetRegistry::Register<LocaleDef>();
  eng::AssetRegistry::Register<LocalesList>();
}

}  // namespace Ovix::MoxaToolkit::Localization
