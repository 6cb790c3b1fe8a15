// The vehicle the player picks, through the shipped scene: worn at once, at every warm-up and
// after a relaunch.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/controller/app_controller.h"
#include "app/customization/player_skin_controller.h"
#include "engine/core/core.h"
#include "engine/input/input_source.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/serial/resources.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/rect_transform.h"
#include "game/game_scene.h"
#include "match/core_controller.h"
#include "race/characters/player.h"
#include "ui/garage/ui_garage.h"
#include "ui/root/ui_root_controller.h"

namespace {

// Frames are simulated at a fixed step, so tick counts stand for game time: 45 ticks are 0.75 s,
// however fast the test runs.
constexpr float kFrame = 1.0f / 60.0f;

// One run of the game on a data directory.
struct GameRun {
  // The starting save is written only when the directory has none, so a second GameRun on the same
  // directory loads what the first one flushed.
  explicit GameRun(const std::string& dataDir) {
    // A player past the tutorial: one started and not ended would wipe the record at the next
    // launch, and these runs keep what the last one saved.
    if (!std::filesystem::exists(dataDir + "/save.json"))
      std::ofstream(dataDir + "/save.json") << R"({"tutoData":{"started":true,"ended":true}})";
    world = std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dataDir, .headless = true, .seed = 5});
    eng::Screen::SetResolution(1080, 1920);
    LoadGameContent(*world);
    std::string why;
    scene = LoadGameScene("scenes/game", why);
    // An EXPECT, because gtest's fatal assertions return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(scene.core && scene.app) << why;
    Tick(3);
  }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) world->Tick(kFrame);
  }
  // Needs a loaded scene whose app hands out a PlayerSkinController.
  PlayerSkinController& skins() { return *dynamic_cast<PlayerSkinController*>(scene.app->PlayerSkinController()); }
  // Reads the skin off the live rider, not the saved choice, so it shows what is really worn. Null
  // without a player or a character.
  const PlayerSkinDef* worn() const {
    const Player* p = scene.core->CurrentPlayer();
    return p && p->character ? p->character->CurrentSkinDef() : nullptr;
  }
  // Declared before the scene, so it is destroyed after it.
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

    // The balance is set to exactly the price, the least that should let the purchase through.
    run.scene.app->appInventoryController->SetCount(SavedDataTUType::CURRENCY, second->purchaseCost);
    ASSERT_TRUE(skins.Purchase(*second));
    skins.SetCurrentValue(second);
    EXPECT_EQ(run.worn(), second) << "the rider behind the menu changes at once";
    // A warm-up instantiates a new rider from the prefab, so the choice has to be applied again.
    run.scene.app->Quit();  // the next warm-up, as after a race
    run.Tick(2);
    EXPECT_EQ(run.worn(), second);
    // The choice must be on disk before this run ends, since the relaunch below starts from the
    // directory.
    ASSERT_TRUE(run.scene.app->savedDataController->Flush());
  }
  GameRun again(dir.str());
  // Compared by name, because the definitions held above belong to the run that has ended.
  EXPECT_EQ(again.skins().GetCurrent()->name(), "quad");
  ASSERT_NE(again.worn(), nullptr);
  EXPECT_EQ(again.worn()->name(), "quad");
}

// Clicks with the mouse, as SDL reports them: a move, the button down, then up a few frames on.
class MouseClicks : public eng::IInputSource {
 public:
  explicit MouseClicks(std::vector<eng::Vector2> at) : at_(std::move(at)) {}
  void Events(int64_t frame, std::vector<eng::InputEvent>& out) override {
    using T = eng::InputEvent::Type;
    // Each point owns a window of 40 frames. Frame 42 gives i = 1 and f = 2, which presses the
    // button on the second point.
    const size_t i = static_cast<size_t>(frame / 40);
    const int64_t f = frame % 40;
    if (i >= at_.size()) return;
    if (f == 0) out.push_back(eng::InputEvent::Mouse(T::MouseMove, at_[i]));
    if (f == 2) out.push_back(eng::InputEvent::Mouse(T::MouseButtonDown, at_[i]));
    if (f == 6) out.push_back(eng::InputEvent::Mouse(T::MouseButtonUp, at_[i]));
  }
  // One point is done at frame 40, inside the 45 ticks a click is given below.
  bool Done(int64_t frame) const override { return frame >= static_cast<int64_t>(at_.size()) * 40; }

 private:
  std::vector<eng::Vector2> at_;
};

// Corners 0 and 2 are diagonal, so their midpoint is the centre: (0, 0) and (100, 40) give (50,
// 20).
eng::Vector2 Centre(eng::Transform* t) {
  auto* rt = t->gameObject().GetComponent<eng::RectTransform>();
  rt->Sync();
  auto c = rt->GetWorldCorners();
  return eng::Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
}

// The shipped scene with the mouse: open the garage, buy the quad after the question, close.
TEST(VehicleChoiceTest, TheGarageWorksWithTheMouseInTheShippedScene) {
  RegisterGameTypes();
  eng::testing::TempDir dir;
  GameRun run(dir.str());
  eng::Transform* ui = &run.scene.uiRoot->transform();
  auto* garage = ui->Find("Garage")->gameObject().GetComponent<UIGarage>();
  ASSERT_NE(garage, nullptr);
  // The check for 500 coins after the purchase means the quad costs 1500.
  run.scene.app->appInventoryController->SetCount(SavedDataTUType::CURRENCY, 2000);
  eng::InputSystem& input = run.world->GetOrAddSystem<eng::InputSystem>();
  // The path is looked up and its centre measured at click time, so earlier clicks may change the
  // layout. A failed ASSERT leaves only this lambda, not the test.
  auto click = [&](const char* path) {
    eng::Transform* t = ui->Find(path);
    ASSERT_NE(t, nullptr) << path;
    input.PlayInput(std::make_unique<MouseClicks>(std::vector<eng::Vector2>{Centre(t)}));
    run.Tick(45);
  };
  click("MainMenu/GarageButton");
  ASSERT_TRUE(garage->gameObject().activeInHierarchy());
  ASSERT_GE(garage->items().size(), 2u);
  const std::string quad = garage->items()[1]->Def()->name();
  input.PlayInput(std::make_unique<MouseClicks>(std::vector<eng::Vector2>{Centre(&garage->items()[1]->transform())}));
  run.Tick(45);
  // The click on the item only raises the question; the purchase waits for this button.
  click("Garage/ConfirmBuy/Panel/Content/Confirm");
  EXPECT_EQ(run.scene.app->appInventoryController->GetCurrencies(), 500);
  ASSERT_NE(run.worn(), nullptr);
  EXPECT_EQ(run.worn()->name(), quad);
  click("Garage/Close");
  EXPECT_FALSE(garage->gameObject().activeInHierarchy());
  EXPECT_TRUE(ui->Find("MainMenu")->gameObject().activeInHierarchy());
}

}  // namespace
