// The vehicle the player picks, through the shipped scene: worn at once, at every warm-up and
// after a relaunch.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/controller/app_controller.h"
#include "app/customization/player_skin_controller.h"
#include "engine/core/core.h"
#include "engine/platform/screen.h"
#include "engine/serial/resources.h"
#include "engine/testing/temp_dir.h"
#include "game/game_scene.h"
#include "match/core_controller.h"
#include "race/characters/player.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One run of the game on a data directory.
struct GameRun {
  explicit GameRun(const std::string& dataDir) {
    world = std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dataDir, .headless = true, .seed = 5});
    eng::Screen::SetResolution(1080, 1920);
    LoadGameContent(*world);
    std::string why;
    scene = LoadGameScene("scenes/game", why);
    EXPECT_TRUE(scene.core && scene.app) << why;
    Tick(3);
  }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) world->Tick(kFrame);
  }
  PlayerSkinController& skins() { return *dynamic_cast<PlayerSkinController*>(scene.app->PlayerSkinController()); }
  const PlayerSkinDef* worn() const {
    const Player* p = scene.core->CurrentPlayer();
    return p && p->character ? p->character->CurrentSkinDef() : nullptr;
  }
  std::unique_ptr<eng::World> world;
  GameScene scene;
};

TEST(VehicleChoiceTest, TheChosenVehicleIsWornAtOnceAtEveryWarmupAndAfterARelaunch) {
  RegisterGameTypes();
  eng::testing::TempDir dir;
  {
    GameRun run(dir.str());
    PlayerSkinController& skins = run.skins();
    ASSERT_GE(skins.GetDefList().size(), 2u);
    PlayerSkinDef* first = skins.GetDefList()[0];
    PlayerSkinDef* second = skins.GetDefList()[1];
    EXPECT_EQ(run.worn(), first) << "a first launch rides the default vehicle";
    EXPECT_TRUE(skins.IsOwned(*first));

    run.scene.app->appInventoryController->SetCount(SavedDataTUType::CURRENCY, second->purchaseCost);
    ASSERT_TRUE(skins.Purchase(*second));
    skins.SetCurrentValue(second);
    EXPECT_EQ(run.worn(), second) << "the rider behind the menu changes at once";
    run.scene.app->Quit();  // the next warm-up, as after a race
    run.Tick(2);
    EXPECT_EQ(run.worn(), second);
    ASSERT_TRUE(run.scene.app->savedDataController->Flush());
  }
  GameRun again(dir.str());
  EXPECT_EQ(again.skins().GetCurrent()->name(), "quad");
  ASSERT_NE(again.worn(), nullptr);
  EXPECT_EQ(again.worn()->name(), "quad");
}

}  // namespace
