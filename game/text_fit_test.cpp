// The shipped interface read as a player reads it: every screen the interface root holds, in each
// language and at phone and desktop window sizes, with every text whole, inside its box and the
// window, large enough for the window and clear of the other texts. Headless: the canvases lay
// out exactly as they do under a window.
#include "engine/ui/text_fit.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/controller/app_controller.h"
#include "app/controller/app_inventory_controller.h"
#include "engine/core/core.h"
#include "engine/platform/platform_config.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/screen.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/canvas_system.h"
#include "game/game_scene.h"
#include "match/core_controller.h"
#include "toolkit/ui/ui_menu_base.h"
#include "toolkit/ui/ui_menus_controller.h"
#include "ui/hud/ui_core_game.h"
#include "ui/hud/ui_info_player.h"
#include "ui/root/ui_root_controller.h"

namespace {

using Ovix::MoxaToolkit::UI::UIMenuBase;
using Ovix::MoxaToolkit::UI::UIMenusController;

constexpr float kFrame = 1.0f / 60.0f;

struct Window {
  int w, h;
};
struct Language {
  eng::SystemLanguage lang;
  const char* code;
};

struct FitCase {
  Language language;
  Window window;
};

std::string CaseName(const ::testing::TestParamInfo<FitCase>& info) {
  return std::string(info.param.language.code) + "_" + std::to_string(info.param.window.w) + "x" +
         std::to_string(info.param.window.h);
}

struct TextFit : ::testing::TestWithParam<FitCase> {
  eng::testing::TempDir dir;
  std::unique_ptr<eng::World> world;
  GameScene scene;
  int problems = 0;

  void SetUp() override {
    RegisterGameTypes();
    world = std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir.str(), .headless = true, .seed = 5});
    eng::PlatformServices::Of(*world).Configure(eng::PlatformConfig{.language = GetParam().language.lang});
    eng::Screen::SetResolution(GetParam().window.w, GetParam().window.h);
    LoadGameContent(*world);
    std::string why;
    scene = LoadGameScene("scenes/game", why);
    ASSERT_TRUE(scene.core && scene.app && scene.uiRoot) << why;
    Tick(2);
  }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) world->Tick(kFrame);
  }
  // Checks what is on screen now; `state` names it in the failures.
  void Check(const std::string& state) {
    const FitCase& c = GetParam();
    eng::TextFitRules rules;
    rules.minGlyphPixels =
        eng::MinimumGlyphPixels(eng::Vector2(static_cast<float>(c.window.w), static_cast<float>(c.window.h)));
    for (const eng::TextFitProblem& p : eng::CheckTextFit(eng::CanvasSystem::Of(*world), rules)) {
      ++problems;
      ADD_FAILURE() << state << ", " << c.language.code << ", " << c.window.w << "x" << c.window.h << ": "
                    << eng::Describe(p);
    }
  }
  UIMenusController* Menus() const { return scene.uiRoot->gameObject().GetComponent<UIMenusController>(); }
};

TEST_P(TextFit, EveryScreenOfTheInterfaceShowsEveryTextWholeAndApart) {
  // Long numbers where a player can have them: a rich player on the longest shipped level.
  AppInventoryController* inventory = scene.app->appInventoryController.get();
  ASSERT_NE(inventory, nullptr);
  inventory->DebugRich(12'345'678);
  scene.app->SetLevel(13);
  Tick(60);
  Check("main menu");

  // The race as it runs, with each landing text.
  scene.app->Go(scene.app->GetSelectedLevel());
  Tick(120);
  Check("race");
  auto* race = dynamic_cast<UICoreGame*>(scene.uiRoot->coreGame.get());
  ASSERT_NE(race, nullptr);
  ASSERT_NE(race->infoPlayer.get(), nullptr);
  for (bool good : {true, false}) {
    race->infoPlayer->OnTriggerActionGround("", good);
    Tick(12);
    Check(good ? "race, good landing" : "race, bad landing");
  }

  // Every screen and popup the interface holds, each on its own, whoever added it.
  UIMenusController* menus = Menus();
  ASSERT_NE(menus, nullptr);
  ASSERT_GE(menus->AllSubMenus().size(), 4u);
  for (const auto& ref : menus->AllSubMenus()) {
    UIMenuBase* menu = ref.get();
    if (!menu) continue;
    menu->Show();
    menus->HideAllExcept(menu);
    Tick(60);
    Check(menu->gameObject().name());
  }
  EXPECT_EQ(problems, 0);
}

constexpr Language kLanguages[] = {
    {eng::SystemLanguage::English, "en"}, {eng::SystemLanguage::French, "fr"}, {eng::SystemLanguage::German, "de"}};
constexpr Window kWindows[] = {{540, 960}, {720, 1600}, {1280, 720}, {1920, 1080}, {2160, 3840}, {3840, 2160}};

std::vector<FitCase> AllCases() {
  std::vector<FitCase> out;
  for (const Language& l : kLanguages)
    for (const Window& w : kWindows) out.push_back({l, w});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, TextFit, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
