/*
 * Binds the generic customization controller to this game through four callbacks: list the skins,
 * find their saved data, apply one, pay for one. The application controller calls the installed
 * factory, which runs Create.
 */
#include "app/customization/player_skin_controller.h"

#include "app/controller/app_controller.h"
#include "app/controller/app_inventory_controller.h"
#include "match/core_controller.h"

std::unique_ptr<PlayerSkinController> PlayerSkinController::Create(AppController& app) {
  // Handles, not pointers: the controller outlives nothing, but a delegate may run after a
  // scene object went away.
  eng::ObjectRef<AppController> self(&app);
  // The saved data controller is looked up once, here; the callbacks look up the other objects at
  // each call.
  return std::make_unique<PlayerSkinController>(
      app.savedDataController.get(),
      [self] {
        // Null entries and assets of another type fail the cast and are left out; the order is
        // kept.
        DefList out;
        if (const AppController* a = self.get())
          if (const MetaDef* meta = a->metaDef.get())
            for (const auto& skin : meta->playerSkins)
              if (auto* def = dynamic_cast<PlayerSkinDef*>(skin.get())) out.push_back(def);
        return out;
      },
      [](SavedData& s) -> CustomizablesDataBase<PlayerSkinData>& { return s.playerSkins; },
      [self](PlayerSkinDef* skin) {
        if (AppController* a = self.get())
          if (CoreController* core = a->coreGame.get()) core->SetPlayerSkin(skin);
      },
      [self](const SavedDataTU& cost) {
        // Without an application or an inventory the payment is refused.
        AppController* a = self.get();
        AppInventoryController* inv = a ? a->appInventoryController.get() : nullptr;
        return inv && inv->PayCost(cost);
      });
}

void PlayerSkinController::InstallOn(AppController& app) {
  app.playerSkinControllerFactory = [](AppController& a) -> std::unique_ptr<IPlayerSkinController> {
    return Create(a);
  };
}
