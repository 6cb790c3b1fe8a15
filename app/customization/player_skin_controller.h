#pragma once
#include <memory>

#include "app/controller/meta_controller_links.h"
#include "profile/customization/customizable_controller.h"
#include "profile/saved_data/player_skin_data.h"
#include "rider/skin/player_skin_def.h"

class AppController;

// The rider's skins: the customization controller over the meta definition's skins and the
// saved record's `playerSkins`; applying a skin re-skins the rider through the match, paying
// goes through the inventory front.
class PlayerSkinController : public CustomizableController<PlayerSkinDef, PlayerSkinData>,
                             public IPlayerSkinController {
 public:
  using CustomizableController::CustomizableController;

  void ApplyCurrent() override { CustomizableController::ApplyCurrent(); }
  void SetDefault() override { CustomizableController::SetDefault(); }
  void ForceSkin(eng::Asset* skin) override { SetForcedValue(dynamic_cast<PlayerSkinDef*>(skin)); }

  // Bound to the application controller's meta definition, saved record, match and inventory.
  static std::unique_ptr<PlayerSkinController> Create(AppController& app);
  // Makes the application controller build one on first use.
  static void InstallOn(AppController& app);
};
