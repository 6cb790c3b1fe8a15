// The interface's shared templates in a real window on SDL's offscreen driver: a popup over a
// screen with a star gauge, counters and buttons, shown and hidden through its animator, drawn
// at a phone's and a desktop's size; and the star row's rules on the same templates.
#include <cstdlib>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animation_components.h"
#include "engine/core/core.h"
#include "engine/core/instantiate.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/recording_android_bridge.h"
#include "engine/render/driver_allocations.h"
#include "engine/render/render_test_world.h"
#include "engine/render/texture2d.h"
#include "engine/serial/resources.h"
#include "engine/testing/alloc_counter.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "toolkit/audio/register_audio.h"
#include "toolkit/audio/sound_bank.h"
#include "toolkit/ui/register_toolkit_ui.h"
#include "toolkit/ui/ui_menu_base.h"
#include "toolkit/ui/ui_menus_controller.h"
#include "toolkit/ui/ui_sprites.h"
#include "ui/widgets/register_ui_widgets.h"
#include "ui/widgets/stars/register_ui_widgets_stars.h"
#include "ui/widgets/stars/ui_stars_scores.h"

namespace {

using namespace Ovix::MoxaToolkit::UI;

// Each test calls this before it spawns a template, so the same types are registered again when
// the tests share a process.
void RegisterAll() {
  eng::RegisterUIComponents();
  eng::RegisterAnimationComponents();
  Ovix::MoxaToolkit::RegisterAudioTypes();
  RegisterToolkitUI();
  RegisterUIWidgets();
  RegisterUIWidgetsStars();
}

// The content every screen needs: sprites, sounds, the mixer groups.
void LoadUIContent(eng::World& world) {
  ASSERT_GE(LoadUISprites().size(), 15u);
  Ovix::MoxaToolkit::LoadSoundBank();
  Ovix::MoxaToolkit::RegisterMixerAssets(world);
}

// Uses EXPECT because gtest's fatal assertions need a function returning void; a missing template
// is reported with its path and gives null.
eng::GameObject* Spawn(const std::string& tpl, eng::Transform* parent) {
  eng::GameObject* t = eng::Resources::LoadTemplate(tpl);
  EXPECT_NE(t, nullptr) << tpl;
  return t ? eng::Instantiate(*t, parent) : nullptr;
}

// Pins both anchors to one point of the parent, so pos is an offset from there: {0.5, 1} with {0,
// -220} lies 220 units below the middle of the top edge.
eng::RectTransform* Place(eng::GameObject* go, eng::Vector2 anchor, eng::Vector2 pos) {
  auto* rt = go->GetComponent<eng::RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->set_anchoredPosition(pos);
  return rt;
}

// A race-like screen under a popup: what the screenshots show.
struct Screen {
  eng::GameObject* holder = nullptr;
  eng::GameObject* canvas = nullptr;
  UIMenuBase* popup = nullptr;
  UIStarsScores* stars = nullptr;
  UIIncrementableCounter* coins = nullptr;
  UIIncrementableGauge* gauge = nullptr;

  // Needs the component types registered and the sprites loaded. The popup is spawned after the
  // HUD under the same canvas, which puts it on top.
  void Build() {
    // Built under an inactive holder: the menus controller wakes once its menus exist.
    holder = eng::GameObject::Create("Holder");
    holder->SetActive(false);
    canvas = Spawn("ui/templates/canvas", &holder->transform());
    eng::GameObject* hud = Spawn("ui/templates/menu", &canvas->transform());
    hud->set_name("Hud");
    eng::GameObject* gaugeObj = Spawn("ui/templates/stars_gauge", &hud->transform());
    Place(gaugeObj, {0.5f, 1.0f}, {0, -220});
    stars = gaugeObj->GetComponent<UIStarsScores>();
    gauge = gaugeObj->GetComponent<UIIncrementableGauge>();
    eng::GameObject* coinObj = Spawn("ui/templates/counter", &hud->transform());
    Place(coinObj, {0.5f, 1.0f}, {120, -90});
    coins = coinObj->GetComponent<UIIncrementableCounter>();
    eng::GameObject* icon = eng::GameObject::Create("CoinIcon", &coinObj->transform());
    auto* irt = icon->AddComponent<eng::RectTransform>();
    // Anchored to the middle of the counter's left edge, so the coin stays beside the number
    // whatever the counter's width.
    irt->anchorMin = irt->anchorMax = eng::Vector2(0.0f, 0.5f);
    irt->sizeDelta = eng::Vector2(90, 90);
    icon->AddComponent<eng::Image>()->sprite.Reset(eng::Resources::Load<eng::Sprite>("ui/icons/coin"));
    eng::GameObject* settings = Spawn("ui/templates/icon_button", &hud->transform());
    Place(settings, {1.0f, 1.0f}, {-100, -100});

    eng::GameObject* pop = Spawn("ui/templates/popup", &canvas->transform());
    pop->set_name("Settings");
    eng::Transform* panel = pop->transform().Find("Panel");
    panel->Find("Title")->gameObject().GetComponent<TextWrapper>()->set_text("Settings");
    eng::Transform* content = panel->Find("Content");
    const char* icons[] = {"sound_on", "music_off", "vibration_on"};
    for (int i = 0; i < 3; ++i) {
      eng::GameObject* b = Spawn("ui/templates/icon_button", content);
      // i - 1 centres the row: x is -220, 0 and 220, and the width of 170 set below leaves gaps of
      // 50.
      Place(b, {0.5f, 1.0f}, {static_cast<float>(i - 1) * 220.0f, -120});
      b->transform().Find("Icon")->gameObject().GetComponent<eng::Image>()->sprite.Reset(
          eng::Resources::Load<eng::Sprite>("ui/icons/" + std::string(icons[i])));
      b->GetComponent<eng::RectTransform>()->sizeDelta = eng::Vector2(170, 170);
    }
    eng::GameObject* ok = Spawn("ui/templates/button", content);
    Place(ok, {0.5f, 0.0f}, {0, 60});
    ok->transform().Find("Label")->gameObject().GetComponent<TextWrapper>()->set_text("Play");
    popup = pop->GetComponent<UIMenuBase>();
    // Set while the holder is still inactive, so the controller already has its default menu when
    // it wakes.
    canvas->GetComponent<UIMenusController>()->defaultMenu.Reset(hud->GetComponent<UIMenuBase>());
    holder->SetActive(true);
    // Puts the stars at 360, 720 and 1080 points.
    stars->Show(1200, {0.3f, 0.6f, 0.9f});
  }
};

// While one of these lives, driver work runs inside an UncountedScope, so the driver's own
// allocations stay out of the test's count. The hooks take no arguments, hence the static slot. It
// holds one scope: Enter and Leave must alternate, since a nested Enter would construct over a
// live scope.
struct UncountedDriver {
  UncountedDriver() { eng::SetDriverScopeHooks({&Enter, &Leave}); }
  ~UncountedDriver() { eng::SetDriverScopeHooks({}); }
  // Placement new builds the scope in the slot, so entering takes no heap memory of its own.
  static void Enter() { new (&slot) eng::testing::UncountedScope; }
  // Ends the scope by an explicit destructor call and leaves the storage for the next Enter;
  // launder is needed to reach an object built inside a byte array.
  static void Leave() { std::launder(reinterpret_cast<eng::testing::UncountedScope*>(&slot))->~UncountedScope(); }
  // A plain byte array promises no alignment beyond one byte, so the scope's own is asked for.
  alignas(eng::testing::UncountedScope) static inline unsigned char slot[sizeof(eng::testing::UncountedScope)];
};

// The parameter is the window's width and height in pixels.
class TemplatesInAWindow : public ::testing::TestWithParam<std::pair<int, int>> {};

// Takes one window size through show, hide and idle, judging the result by pixels read back from
// the frame. It also writes two screenshots to the working directory.
TEST_P(TemplatesInAWindow, PopupShowsOverTheScreenAndHidesAgain) {
  RegisterAll();
  auto [w, h] = GetParam();
  eng::testing::GLWorld gl(w, h);
  ASSERT_NE(gl.rs, nullptr);
  eng::Camera* cam = gl.AddCamera();
  cam->backgroundColor = eng::Color(0.17f, 0.19f, 0.34f, 1.0f);
  // The canvas lays out for the window's own size, so the pixel positions read below fall on the
  // elements expected there.
  eng::CanvasSystem::Of(gl.world).SetScreenSizeOverride(eng::Vector2(static_cast<float>(w), static_cast<float>(h)));
  LoadUIContent(gl.world);
  // Created before Build, so that errors logged while the templates are spawned and woken are
  // counted.
  eng::LogCapture logs;
  Screen s;
  s.Build();
  EXPECT_EQ(logs.Count(eng::LogType::Error), 0) << (logs.entries().empty() ? "" : logs.entries()[0].text);
  s.coins->Init(12450);
  for (int i = 0; i < 30; ++i) gl.Frame();
  // 800 / 1200 is 0.667, so two stars light, and the gauge and counter run up to their new values
  // while the popup opens.
  s.stars->UpdateScore(true, 800);
  s.popup->Show();
  for (int i = 0; i < 60; ++i) gl.Frame();

  const eng::Color32 panel = gl.Pixel(w / 2, h / 2);
  EXPECT_TRUE(eng::testing::ColorNear(panel, eng::Color32(244, 241, 234, 255), 6)) << "the popup's panel";
  // The background's blue is 0.34 * 255, about 87, so a value under 80 shows that something dark
  // lies over it.
  const eng::Color32 dimmed = gl.Pixel(4, h / 2);
  EXPECT_LT(dimmed.b, 80) << "the dimmer darkens the screen beside the panel";
  std::vector<uint8_t> rgba;
  int rw = 0, rh = 0;
  ASSERT_TRUE(gl.rs->ReadPixels(rgba, rw, rh));
  // The size in the name keeps one parameter's screenshot from overwriting the other's.
  const std::string file = "ui_popup_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
  // GL hands back the bottom row first while PNG stores the top row first, so the writer is told
  // the order.
  ASSERT_TRUE(eng::WritePNG(file, rw, rh, rgba.data(), eng::RowOrder::BottomFirst));
  std::printf("screenshot: %s\n", file.c_str());

  s.popup->Hide();
  // Hide only starts the clip; the object stays active until it has played, for which the 20
  // frames below leave time.
  EXPECT_TRUE(s.popup->gameObject().activeSelf()) << "the hide clip plays";
  for (int i = 0; i < 20; ++i) gl.Frame();
  EXPECT_FALSE(s.popup->gameObject().activeSelf());
  // The camera's background in bytes: 0.17, 0.19 and 0.34 times 255 round to 43, 48 and 87.
  EXPECT_TRUE(eng::testing::ColorNear(gl.Pixel(4, h / 2), eng::Color32(43, 48, 87, 255), 6)) << "no dimmer left";
  ASSERT_TRUE(gl.rs->ReadPixels(rgba, rw, rh));
  ASSERT_TRUE(eng::WritePNG("ui_hud_" + std::to_string(w) + "x" + std::to_string(h) + ".png", rw, rh, rgba.data(),
                            eng::RowOrder::BottomFirst));

  // Idle counters, gauges and stars over a steady frame allocate nothing.
  for (int i = 0; i < 30; ++i) gl.Frame();
  UncountedDriver driver;
  // Counting starts after the settling frames and once the driver hooks are in place; earlier,
  // first-use allocations would be included.
  eng::testing::AllocationCounter count;
  for (int i = 0; i < 60; ++i) gl.Frame();
  EXPECT_EQ(count.allocations(), 0) << count.bytes() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Sizes, TemplatesInAWindow,
                         ::testing::Values(std::pair<int, int>{540, 960}, std::pair<int, int>{1280, 720}),
                         [](const auto& info) {
                           // Gives names such as 540x960; gtest accepts only letters, digits and
                           // underscores here.
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// Runs without a window: the canvas size is given by hand, world.Run steps the time, and the
// recording bridge keeps the vibrations to be counted.
TEST(UIStarsScores, CounterShowsScoreOverMaximumAndAStarLightsOnceWithOneBuzz) {
  RegisterAll();
  eng::World world;
  eng::EmulatedAndroidDevice device;
  auto& bridge = eng::PlatformServices::Of(world).InstallAndroidBridge<eng::RecordingAndroidBridge>(device);
  eng::CanvasSystem::Of(world).SetScreenSizeOverride(eng::Vector2(1080, 1920));
  LoadUISprites();
  eng::GameObject* canvas = Spawn("ui/templates/canvas", nullptr);
  eng::GameObject* row = Spawn("ui/templates/stars_gauge", &canvas->transform());
  auto* stars = row->GetComponent<UIStarsScores>();
  // An ASSERT, because the three stars are indexed below.
  ASSERT_EQ(stars->stars.size(), 3u);
  stars->Show(1200, {0.3f, 0.6f, 0.9f});
  world.Run(1, 0.05f);
  stars->UpdateScore(false, 350);
  world.Run(1, 0.05f);
  auto* label = row->transform().Find("Score")->gameObject().GetComponent<eng::Text>();
  // Show wrote the 1200 into the format and Init the 350, at once because showChange was false.
  EXPECT_EQ(label->text, "350/1200");
  EXPECT_EQ(stars->stars[0]->Score(), 360);
  EXPECT_FLOAT_EQ(stars->stars[1]->rect->anchorMin.x, 0.6f) << "placed at its fraction of the gauge";
  EXPECT_FALSE(stars->stars[0]->On()) << "350 / 1200 is below the first threshold";
  // 400 / 1200 is 0.333, past the first threshold of 0.3 and short of 0.6.
  stars->UpdateScore(false, 400);
  EXPECT_TRUE(stars->stars[0]->On());
  EXPECT_FALSE(stars->stars[1]->On());
  // Later checks compare with this count, so buzzes from the setup do not matter.
  const size_t before = bridge.vibrations().size();

  UIStar* second = stars->stars[1].get();
  // Set on the star itself, past the row, so no other star changes and adds a buzz.
  second->SetOn(true, true);
  second->SetOn(true, true);  // again: the pending change is not restarted
  EXPECT_TRUE(second->changePending());
  // Ten steps of 0.05 make half a second, enough for the change and the delayed stop of the
  // animator.
  world.Run(10, 0.05f);
  EXPECT_FALSE(second->changePending());
  EXPECT_EQ(bridge.vibrations().size(), before + 1) << "one change, one buzz";
  EXPECT_TRUE(row->transform().Find("Stars/Star2/Full")->gameObject().activeSelf());
  EXPECT_FALSE(second->anim->enabled()) << "the animator stops once the change has played";

  UIStar* third = stars->stars[2].get();
  third->SetOn(true, false);  // without showing: at once, no buzz
  world.Run(1, 0.05f);
  EXPECT_TRUE(row->transform().Find("Stars/Star3/Full")->gameObject().activeSelf());
  // Runs on for another half second, so that a delayed buzz would still be caught.
  world.Run(10, 0.05f);
  EXPECT_EQ(bridge.vibrations().size(), before + 1);
}

}  // namespace
