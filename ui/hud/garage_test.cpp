// The garage in the shipped interface, through taps: the vehicles with their state, buying with
// a confirmation, selecting, the rider changing at once.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/achievements/game_achievement_condition.h"
#include "app/controller/meta_def.h"
#include "app/customization/player_skin_controller.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/serial/asset_registry.h"
#include "engine/testing/temp_dir.h"
#include "match/core_controller.h"
#include "match/stars_manager.h"
#include "profile/upgrades/upgradable_controller.h"
#include "profile/upgrades/upgradable_def.h"
#include "race/camera/cam_controller.h"
#include "race/characters/character.h"
#include "race/characters/player.h"
#include "race/characters/team_handler.h"
#include "race/yields/score_controller.h"
#include "rider/movement/player_movement.h"
#include "rider/skin/register_rider_skin.h"
#include "rider/skin/skin_meshes.h"
#include "toolkit/fx/register_fx.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/static_decor.h"
#include "track/sections/section.h"
#include "track/sections/spawn_pos.h"
#include "ui/garage/ui_garage.h"
#include "ui/hud/ui_test_scene.h"

namespace {

using ui_test::Game;

// Builds a whole game in a temporary directory, installs the skin controller on its app and looks
// up the garage, so the tests drive the real interface. The tests act mostly through taps and then
// read the tiles, the coins and the rider.
struct GarageTest : ::testing::Test {
  void SetUp() override {
    eng::Debug::SetStderrEnabled(false);
    RegisterRiderSkinTypes();
    // MetaDef is registered here because it is loaded by path further down.
    eng::AssetRegistry::Register<MetaDef>();
    Ovix::MoxaToolkit::RegisterFxTypes();
    g = std::make_unique<Game>(dir.path(), content, 540, 960, false);
    RegisterSkinMeshes();
    g->app->metaDef = eng::Resources::Load<MetaDef>("defs/meta");
    PlayerSkinController::InstallOn(*g->app);
    g->app->Quit();  // the selected vehicle is worn from the next warm-up on
    g->Frames(2);
    garage = g->Find<UIGarage>("Garage");
    ASSERT_NE(garage, nullptr);
    // The app hands out a more general type; the cast gives access to IsOwned and also checks that
    // the installed controller is the expected one.
    skins = dynamic_cast<PlayerSkinController*>(g->app->PlayerSkinController());
    ASSERT_NE(skins, nullptr);
  }
  // GoogleTest runs this even after a failed assertion in SetUp or the test, so stderr does not
  // stay off for the next test.
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // Midpoint of two opposite corners: (100, 200) and (300, 260) give (200, 230). Sync comes first
  // so that the corners are read from an up-to-date rect.
  static eng::Vector2 Centre(const eng::GameObject& go) {
    auto* rt = go.GetComponent<eng::RectTransform>();
    rt->Sync();
    auto c = rt->GetWorldCorners();
    return eng::Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
  }
  // Sends the tap through the input system instead of calling the handler, so the object's place
  // on the screen is tested too.
  void TapOn(const eng::GameObject& go) {
    eng::InputScript s;
    s.Tap(0, Centre(go));
    g->world->GetOrAddSystem<eng::InputSystem>().PlayScript(s);
    g->Frames(20);  // taps, and the popups' show and hide clips
  }
  // The path starts below the UI root. A failed assertion here leaves only this helper; the
  // calling test goes on.
  void Tap(const std::string& path) {
    eng::Transform* t = g->ui->transform().Find(path);
    ASSERT_NE(t, nullptr) << path;
    TapOn(t->gameObject());
  }
  // Searches the current tiles on each call, so a test need not care whether they were rebuilt
  // since the last tap. Null when no tile carries the skin.
  UIGarageItem* Item(const std::string& skin) const {
    for (UIGarageItem* it : garage->items())
      if (it->Def() && it->Def()->name() == skin) return it;
    return nullptr;
  }
  // Tests the whole chain of parents: a popup that is active inside a closed garage counts as not
  // shown. So does null.
  static bool Shown(const eng::GameObject* go) { return go && go->activeInHierarchy(); }
  int64_t Coins() const { return g->inventory->GetCurrencies(); }
  void SetCoins(int64_t c) { g->inventory->SetCount(SavedDataTUType::CURRENCY, c); }
  // Asks the character in the race, not the saved selection, so a choice that was stored but not
  // put on the rider is noticed.
  std::string Worn() const {
    const PlayerSkinDef* d = g->core->CurrentPlayer()->character->CurrentSkinDef();
    return d ? d->name() : "(none)";
  }

  // Members are destroyed in reverse order, so the game goes before the directory and the content
  // it was built with.
  eng::testing::TempDir dir;
  ui_test::Content content;
  std::unique_ptr<Game> g;
  UIGarage* garage = nullptr;
  PlayerSkinController* skins = nullptr;
};

TEST_F(GarageTest, OpensFromTheMainMenuWithEveryVehicleItsPriceAndTheSelectedOneMarked) {
  ASSERT_EQ(Worn(), "buggy");
  Tap("MainMenu/GarageButton");
  ASSERT_TRUE(Shown(&garage->gameObject()));
  // Kept as a reference because the same object is checked again once the garage has closed.
  eng::GameObject& menu = g->ui->transform().Find("MainMenu")->gameObject();
  EXPECT_FALSE(Shown(&menu)) << "the menu steps aside";
  ASSERT_EQ(garage->items().size(), 4u);
  UIGarageItem* buggy = Item("buggy");
  UIGarageItem* quad = Item("quad");
  ASSERT_TRUE(buggy && quad && Item("sled") && Item("kart"));
  EXPECT_TRUE(Shown(buggy->selectedLabel.get()));
  // The selected vehicle is already owned, so no price is offered for it.
  EXPECT_FALSE(Shown(buggy->priceGroup.get()));
  EXPECT_TRUE(Shown(quad->priceGroup.get()));
  EXPECT_EQ(quad->priceCounter->targetValue(), 1500);
  EXPECT_EQ(quad->priceText->color, quad->tooExpensiveColor) << "no coins yet";
  EXPECT_NE(quad->thumbnail->sprite.get(), nullptr) << "the rendered thumbnail";
  EXPECT_EQ(buggy->nameText->text, "Buggy");

  Tap("Garage/Close");
  EXPECT_FALSE(Shown(&garage->gameObject()));
  EXPECT_TRUE(Shown(&menu)) << "and comes back";
}

// Walks the quad, priced at 1500, through refusal, cancel and purchase, then switches between
// owned vehicles. Each step starts from the coins and ownership the one before it left.
TEST_F(GarageTest, BuyingAsksFirstPaysOnceAndPutsTheRiderOnTheNewVehicleAtOnce) {
  Tap("MainMenu/GarageButton");
  UIConfirmPopup* popup = garage->confirmPopup.get();
  ASSERT_NE(popup, nullptr);

  // Not enough coins: nothing is asked, nothing changes.
  SetCoins(1499);
  // One coin short of 1500: the tap has to end before the popup opens.
  TapOn(Item("quad")->gameObject());
  EXPECT_FALSE(Shown(&popup->gameObject()));
  EXPECT_EQ(Coins(), 1499);

  // Exactly enough: asked, then cancelled: still nothing paid.
  SetCoins(1500);
  // Having exactly the price must be enough, so the comparison has to accept equality.
  TapOn(Item("quad")->gameObject());
  ASSERT_TRUE(Shown(&popup->gameObject()));
  EXPECT_EQ(garage->confirmMessage->text, "Quad for 1,500 coins");
  Tap("Garage/ConfirmBuy/Panel/Content/Cancel");
  EXPECT_FALSE(Shown(&popup->gameObject()));
  EXPECT_EQ(Coins(), 1500);
  EXPECT_FALSE(skins->IsOwned(*Item("quad")->Def()));

  // Asked again and confirmed: paid, owned, selected and worn behind the menu.
  TapOn(Item("quad")->gameObject());
  Tap("Garage/ConfirmBuy/Panel/Content/Confirm");
  // 1500 coins less the price of 1500.
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(skins->IsOwned(*Item("quad")->Def()));
  EXPECT_EQ(Worn(), "quad");
  EXPECT_TRUE(Shown(Item("quad")->selectedLabel.get()));
  // The buggy loses the selection but not the ownership, so its label changes from selected to
  // owned.
  EXPECT_TRUE(Shown(Item("buggy")->ownedLabel.get()));

  // Owned vehicles switch with a tap, without a question or a price.
  SetCoins(5000);
  // 5000 coins would cover the price again, so a second charge would show in the balance below.
  TapOn(Item("buggy")->gameObject());
  EXPECT_FALSE(Shown(&popup->gameObject()));
  EXPECT_EQ(Worn(), "buggy");
  TapOn(Item("quad")->gameObject());
  EXPECT_EQ(Worn(), "quad");
  EXPECT_EQ(Coins(), 5000) << "the price is never paid twice";
  // And the next race rides it.
  g->app->Quit();
  // The restart is given the same two frames as in SetUp before the rider is looked at.
  g->Frames(2);
  EXPECT_EQ(Worn(), "quad");
}

}  // namespace
