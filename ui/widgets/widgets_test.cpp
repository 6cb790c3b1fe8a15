/*
 * Runs the widgets in a small UI world, frame by frame with chosen time steps, and checks what
 * ends up on the labels and rects. Where a widget should react at once, the check follows with no
 * frame in between; where it works over time or has to poll, Frames runs first. Most expected
 * values follow from the step length, so changing a dt or a frame count means working them out
 * again.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/serial/asset_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_test_util.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_manager.h"
#include "ui/widgets/big_number_formatter.h"
#include "ui/widgets/number_separators.h"
#include "ui/widgets/text_wrapper.h"
#include "ui/widgets/ui_align_to_world_position.h"
#include "ui/widgets/ui_hold_button.h"
#include "ui/widgets/ui_incrementable_counter.h"
#include "ui/widgets/ui_incrementable_gauge.h"
#include "ui/widgets/ui_landscape_rect.h"
#include "ui/widgets/ui_move_to_target.h"
#include "ui/widgets/ui_toggle_off_graphic.h"

namespace {

using namespace Ovix::MoxaToolkit;
using namespace Ovix::MoxaToolkit::UI;

TEST(BigNumberFormatter, FormatsWithSeparatorsBelowTheBoundAndSuffixesAbove) {
  struct Case {
    double number;
    int precision;
    double min;
    const char* want;
  };
  // Precision has two meanings here. Without a suffix it counts decimals and rounds, so 1234.5678
  // with 2 gives 1,234.57; with a suffix it counts leading digits and cuts, so 123456 with 2 gives
  // 120K. Precision 0 drops the fraction: 999.9 gives 999. The bound decides when a suffix comes
  // in: 1,500,000 against 1e6 becomes 1,500K, since 1500 is already below it.
  const Case cases[] = {
      {999, 0, 1000, "999"},       {1500, 0, 1000, "1K"},   {2345678, 0, 1000, "2M"},        {1567, 2, 1000, "1.5K"},
      {123456, 2, 1000, "120K"},   {999, 2, 1000, "999"},   {9999, 0, 10000, "9,999"},       {15000, 0, 10000, "15K"},
      {1500000, 0, 1e6, "1,500K"}, {1234, 0, 1e9, "1,234"}, {1234.5678, 2, 1e9, "1,234.57"}, {999.9, 0, 1000, "999"},
      {1200, 2, 1000, "1.2K"},     {0, 0, 1000, "0"},       {-1234, 0, 1000, "-1,234"},      {1e30, 0, 1000, "1Q"},
      {1e33, 0, 1000, "1?"},       {5, 0, 0, "0?"},
  };
  for (const Case& c : cases) {
    BigNumberFormatter::Args args{c.precision, c.min};
    EXPECT_EQ(BigNumberFormatter::FormatNumber(c.number, args), c.want)
        << c.number << " p=" << c.precision << " m=" << c.min;
  }
}

// gtest builds the fixture anew for each test, so objects and input are not carried from one
// test's world to the next.
struct WidgetWorld : ::testing::Test {
  eng::testing::UIWorld ui;
  void Frames(int n, float dt = 0.05f) { ui.world.Run(n, dt); }
};

TEST_F(WidgetWorld, CounterWaitsThenCountsOverRealTimeAndIgnoresARepeatedTarget) {
  auto* rt = ui.Box("Counter", {100, 100}, {300, 80});
  auto* label = rt->gameObject().AddComponent<eng::Text>();
  auto* wrapper = rt->gameObject().AddComponent<TextWrapper>();
  auto* counter = rt->gameObject().AddComponent<UIIncrementableCounter>();
  counter->text.Reset(wrapper);
  counter->strFormat = "{0} m";
  counter->delay = 0.5f;
  counter->incDuration = 0.1f;
  counter->Init(0);
  // No frame has run yet: Init writes at once, whatever the delay.
  EXPECT_EQ(label->text, "0 m");
  eng::Time::set_timeScale(0.0f);  // counters run on real time
  counter->SetTargetValue(100);
  std::vector<int64_t> shown;
  for (int i = 0; i < 14; ++i) {
    Frames(1, 0.05f);
    shown.push_back(counter->currentValue());
    // Six frames have run by now. A restart here would move the 50 six places down the trace,
    // beyond the 14 values recorded.
    if (i == 5) counter->SetTargetValue(100);  // the same target again: no restart
  }
  // Frame i runs i * 0.05 s after the new target: nothing until 0.5 s, half way at 0.55 s, the
  // target at 0.6 s.
  EXPECT_EQ(shown, (std::vector<int64_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 100, 100, 100}));
  EXPECT_EQ(label->text, "100 m");
}

// A localized counter reads its format once per language or format, and rewrites itself at
// once when the language changes, also after being hidden through the change.
TEST_F(WidgetWorld, ALocalizedCounterFollowsTheLanguageAndAFormatSetByCode) {
  using Localization::LocaleDef;
  using Localization::LocalizationManager;
  auto* locGo = eng::GameObject::Create("Localization");
  // Inactive while the component is added, so that autoSetLang is already off when the manager
  // becomes active.
  locGo->SetActive(false);
  auto* manager = locGo->AddComponent<LocalizationManager>();
  manager->autoSetLang = false;
  locGo->SetActive(true);
  auto english = eng::AssetRegistry::Create<LocaleDef>();
  english->keys.Set("dist", "{0} m");
  auto french = eng::AssetRegistry::Create<LocaleDef>();
  french->keys.Set("dist", "{0} mètres");
  manager->TestLocale(english.get());

  auto* rt = ui.Box("Counter", {100, 100}, {300, 80});
  auto* label = rt->gameObject().AddComponent<eng::Text>();
  auto* counter = rt->gameObject().AddComponent<UIIncrementableCounter>();
  counter->text.Reset(rt->gameObject().AddComponent<TextWrapper>());
  counter->localized = true;
  counter->strFormat = "dist";
  counter->Init(12);
  EXPECT_EQ(label->text, "12 m");
  manager->TestLocale(french.get());
  // No frame has run since the change, so the rewrite must come from the language change itself
  // and not from an update.
  EXPECT_EQ(label->text, "12 mètres") << "rewritten at the change";
  counter->Init(40);
  EXPECT_EQ(label->text, "40 mètres");

  rt->gameObject().SetActive(false);
  manager->TestLocale(english.get());
  // Enabling alone has to bring the text up to date; the value is still 40, so a rewrite only on a
  // changed value would leave the French text.
  rt->gameObject().SetActive(true);
  EXPECT_EQ(label->text, "40 m") << "a counter hidden through the change";

  // Both the string and the flag change after a format has been resolved. Keeping the old result
  // would print 7 m.
  counter->strFormat = "{0} pts";
  counter->localized = false;
  counter->Init(7);
  EXPECT_EQ(label->text, "7 pts") << "a literal set by code replaces the key";
}

TEST_F(WidgetWorld, GaugeRollsOverLevelsAndKeepsASmallFillVisible) {
  auto* rt = ui.Box("Gauge", {100, 100}, {300, 40});
  // The fill's upper anchor starts at x 0; with the gauge's default axes, x on and y off, its x is
  // what shows the ratio.
  auto* fill = ui.Rect("Fill", rt, {0, 0}, {0, 1}, {0, 0}, {0, 0});
  auto* gauge = rt->gameObject().AddComponent<UIIncrementableGauge>();
  gauge->gaugeRect.Reset(fill);
  gauge->levelincSpeed = 2.0f;
  gauge->incSpeed = 1.0f;
  gauge->QuickResetToLevel(2, 0.5f);
  gauge->SetTargetValue(0.3f, 4);
  std::vector<std::pair<int, float>> trace;
  // The cap of 40 ends the loop if the gauge never arrives. The exact comparison with 0.3f also
  // demands that the last step lands on the target instead of stopping near it.
  for (int i = 0; i < 40 && (gauge->currentLevel() != 4 || gauge->CurrentValue() != 0.3f); ++i) {
    gauge->Step(0.1f);
    trace.emplace_back(gauge->currentLevel(), gauge->CurrentValue());
  }
  // 0.5 -> 1 at 2/s (3 steps), wrap to level 3, 0 -> 1 (5 steps), level 4, then 0 -> 0.3 at 1/s.
  ASSERT_EQ(trace.size(), 3u + 5u + 3u);
  // The steps are 0.7, 0.9, then full: 0.9 plus 0.2 passes 1, yet the new level starts at 0 and
  // the surplus 0.1 is not carried over. The size assertion above keeps these indices in range.
  EXPECT_EQ(trace[2], (std::pair<int, float>{3, 0.0f}));
  EXPECT_EQ(trace[7], (std::pair<int, float>{4, 0.0f}));
  EXPECT_FLOAT_EQ(trace.back().second, 0.3f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.3f);

  gauge->minRatioValue = 0.05f;
  gauge->QuickResetToLevel(0, 0.01f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.05f) << "a non-empty gauge shows at least the minimum";
  // Exactly zero is exempt from the minimum, so an empty gauge looks empty.
  gauge->QuickResetToLevel(0, 0.0f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.0f);
}

TEST_F(WidgetWorld, HoldButtonFiresOnceAfterTheHoldDuration) {
  auto* rt = ui.Box("Hold", {300, 300}, {200, 200});
  rt->gameObject().AddComponent<eng::Image>();
  auto* hold = rt->gameObject().AddComponent<UIHoldButton>();
  hold->holdDuration = 0.5f;
  int fired = 0;
  hold->onHold.Add([&] { ++fired; });
  eng::InputScript script;
  // The release is set for frame 30 and only 29 frames run in all, so the press is held to the end
  // of the test.
  script.Down(0, {300, 300}).Up(30);
  ui.input.PlayScript(script);
  // 9 frames of 0.05 s make 0.45 s, just short of the 0.5 s hold.
  Frames(9, 0.05f);
  EXPECT_EQ(fired, 0);
  EXPECT_GE(hold->holdTime(), 0.0f);
  // 29 frames make 1.45 s, nearly three hold durations, so a timer that started over under the
  // same press would fire again.
  Frames(20, 0.05f);
  EXPECT_EQ(fired, 1) << "once per press";
  // With the press still down, -1 shows that the hold is no longer being timed once it has fired.
  EXPECT_EQ(hold->holdTime(), -1.0f);
}

TEST_F(WidgetWorld, FlyingElementReachesItsTargetOnceWhateverStartsIt) {
  auto* target = ui.Box("Target", {900, 1700}, {50, 50});
  auto* rt = ui.Box("Coin", {100, 100}, {50, 50});
  // Kept inactive while it is set up, because enabling starts the flight and the target and times
  // must be in place by then.
  rt->gameObject().SetActive(false);
  auto* fly = rt->gameObject().AddComponent<UIMoveToTarget>();
  fly->target.Reset(target);
  fly->animDuration = 0.5f;
  fly->initialDelay = 0.1f;
  int done = 0;
  fly->onMoveDone.Add([&] { ++done; });
  ui.Update();
  rt->gameObject().SetActive(true);  // activation, the first start and StartMove in one frame
  // Replaces the flight that enabling has just started. If both went on, onMoveDone would be
  // raised twice and done would reach 2.
  fly->StartMove();
  // 0.25 s in all, of which 0.1 s is the delay. At most 0.15 s of the 0.5 s flight is done, so x
  // is no further than about 100 + 0.3 * 800 = 340, well inside the two bounds.
  Frames(5, 0.05f);
  EXPECT_GT(rt->anchoredPosition().x, 150.0f) << "under way";
  EXPECT_LT(rt->anchoredPosition().x, 850.0f);
  EXPECT_EQ(done, 0);
  // Runs on to 1.25 s, about twice the 0.6 s of delay and flight, so a late second arrival would
  // still be counted.
  Frames(20, 0.05f);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(rt->anchoredPosition().x, 900, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, 1700, 1e-3f);
}

TEST_F(WidgetWorld, WorldAlignmentFollowsPointsInFrontOfTheCameraOnly) {
  auto* camObject = eng::GameObject::Create("Camera");
  camObject->set_tag("MainCamera");
  camObject->AddComponent<eng::Camera>();
  auto* rt = ui.Box("Marker", {10, 10}, {50, 50});
  auto* align = rt->gameObject().AddComponent<UIAlignToWorldPosition>();
  // On the view axis of an untouched camera, so the point falls in the middle of the 1080 x 1920
  // screen, at 540, 960. The marker starts at 10, 10 and has to move there.
  align->targetPosition = eng::Vector3(0, 0, 10);
  Frames(1);
  eng::Vector3 centre = rt->transform().position();
  EXPECT_NEAR(centre.x, 540, 1.0f);
  EXPECT_NEAR(centre.y, 960, 1.0f);
  align->targetPosition = eng::Vector3(0, 0, -10);  // behind
  Frames(1);
  EXPECT_NEAR(rt->transform().position().x, centre.x, 1e-3f);
  EXPECT_NEAR(rt->transform().position().y, centre.y, 1e-3f);
}

TEST_F(WidgetWorld, TextWrapperWritesEveryTextBelowIt) {
  auto* rt = ui.Box("Label", {100, 100}, {100, 50});
  auto* a = rt->gameObject().AddComponent<eng::Text>();
  auto* shadow = ui.Box("Shadow", {0, 0}, {100, 50}, rt);
  // Inactive before its text is added, to show that the wrapper's search does not stop at active
  // objects.
  shadow->gameObject().SetActive(false);
  auto* b = shadow->gameObject().AddComponent<eng::Text>();
  auto* wrapper = rt->gameObject().AddComponent<TextWrapper>();
  wrapper->set_text("12");
  EXPECT_EQ(a->text, "12");
  EXPECT_EQ(b->text, "12") << "inactive ones too";
  // One entry for the text beside the wrapper and one for the text below it, with neither listed
  // twice.
  EXPECT_EQ(wrapper->texts.size(), 2u);
}

// A switch: the on dot is the toggle's graphic, the off dot with its crossed-out icon covers it
// while off, however the toggle was set.
TEST_F(WidgetWorld, ToggleOffGraphicShowsTheOffDotAndItsIconExactlyWhileOff) {
  auto* rt = ui.Box("Switch", {100, 100}, {120, 120});
  auto* toggle = rt->gameObject().AddComponent<eng::Toggle>();
  auto* on = ui.Box("On", {0, 0}, {120, 120}, rt)->gameObject().AddComponent<eng::Image>();
  toggle->graphic.Reset(on);
  auto* off = ui.Box("Off", {0, 0}, {120, 120}, rt)->gameObject().AddComponent<eng::Image>();
  auto* offIcon = ui.Box("Icon", {0, 0}, {60, 60}, off->rectTransform())->gameObject().AddComponent<eng::Image>();
  auto* follow = rt->gameObject().AddComponent<UIToggleOffGraphic>();
  // Assigned after the component was added, so the first state is written by the update in the
  // next frame.
  follow->offGraphic.Reset(off);
  Frames(1);
  // Checks the component as well as the object, since the follower can hide a graphic by either.
  auto offShown = [&] { return off->enabled() && off->gameObject().activeInHierarchy(); };
  EXPECT_FALSE(offShown());
  EXPECT_FALSE(offIcon->gameObject().activeInHierarchy()) << "no crossed-out icon over the on dot";
  toggle->set_isOn(false);
  // Checked without a frame in between: this goes through the toggle's change event.
  EXPECT_TRUE(offShown());
  EXPECT_TRUE(offIcon->gameObject().activeInHierarchy());
  toggle->set_isOn(true);
  EXPECT_FALSE(offShown());
  // Read back from saved settings without a notification, as at start-up.
  toggle->SetIsOnWithoutNotify(false);
  // With no event raised, the comparison in Update is what notices the change, hence the frame.
  Frames(1);
  EXPECT_TRUE(offShown());
  EXPECT_TRUE(offIcon->gameObject().activeInHierarchy());
  toggle->SetIsOnWithoutNotify(true);
  Frames(1);
  EXPECT_FALSE(offShown());
}

// A window turned from portrait to landscape and back, while the screen shows: the landscape
// values given replace the rect's own, the others stay, and portrait brings the own ones back.
TEST_F(WidgetWorld, ALandscapeRectFollowsTheWindowsShapeBothWays) {
  auto* rt = ui.Rect("Panel", nullptr, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 430}, {980, 860}, {0.5f, 0.0f});
  // Adding the component records the rect's current placement, so the rect must already have its
  // portrait values here.
  auto* lr = rt->gameObject().AddComponent<UILandscapeRect>();
  lr->anchorMin = eng::Vector2(1, 1);
  lr->anchorMax = eng::Vector2(1, 1);
  lr->anchoredPosition = eng::Vector2(-40, -180);
  lr->scale = 0.8f;
  Frames(1);
  EXPECT_FALSE(lr->landscape());
  EXPECT_EQ(rt->anchorMin, eng::Vector2(0.5f, 0.0f));

  eng::CanvasSystem::Of(ui.world).SetScreenSizeOverride(eng::Vector2(1920, 1080));
  Frames(1);
  EXPECT_TRUE(lr->landscape());
  EXPECT_EQ(rt->anchorMin, eng::Vector2(1, 1));
  EXPECT_EQ(rt->anchoredPosition(), eng::Vector2(-40, -180));
  // sizeDelta and pivot were left unset above, so landscape must not touch them.
  EXPECT_EQ(rt->sizeDelta, eng::Vector2(980, 860)) << "not given: the rect's own";
  EXPECT_EQ(rt->pivot, eng::Vector2(0.5f, 0.0f));
  EXPECT_FLOAT_EQ(rt->transform().localScale().x, 0.8f);

  eng::CanvasSystem::Of(ui.world).SetScreenSizeOverride(eng::Vector2(1080, 1920));
  Frames(1);
  EXPECT_FALSE(lr->landscape());
  EXPECT_EQ(rt->anchorMin, eng::Vector2(0.5f, 0.0f));
  EXPECT_EQ(rt->anchorMax, eng::Vector2(0.5f, 0.0f));
  EXPECT_EQ(rt->anchoredPosition(), eng::Vector2(0, 430));
  EXPECT_FLOAT_EQ(rt->transform().localScale().x, 1.0f);

  // Hidden while the window turns (a menu not shown): it catches up when shown again.
  rt->gameObject().SetActive(false);
  eng::CanvasSystem::Of(ui.world).SetScreenSizeOverride(eng::Vector2(1920, 1080));
  // The hidden panel gets no update in this frame and still has its portrait placement afterwards.
  Frames(1);
  rt->gameObject().SetActive(true);
  // No frame since it was shown again, so OnEnable must have done the catching up.
  EXPECT_TRUE(lr->landscape());
  EXPECT_EQ(rt->anchoredPosition(), eng::Vector2(-40, -180));
}

// Sets a counter's target in its own frame update, as the rider panel does for the distance.
struct Follower : eng::Behaviour {
  UIIncrementableCounter* counter = nullptr;
  // A double keeps the fractions between frames: 150 a second at 60 frames is 2.5 a frame, which
  // the cast turns into targets 2, 5, 7, 10.
  double value = 0, perSecond = 0;
  void Update() override {
    value += perSecond * eng::Time::unscaledDeltaTime();
    if (counter) counter->SetTargetValue(static_cast<int64_t>(value));
  }
};

// The distance at 150 units a second, a new target every frame, set before the counter runs.
TEST_F(WidgetWorld, ACounterFollowingAValueThatChangesEveryFrameKeepsUp) {
  auto* rt = ui.Box("Distance", {100, 100}, {300, 80});
  auto* follower = rt->gameObject().AddComponent<Follower>();
  auto* label = ui.Box("Value", {100, 100}, {300, 80}, rt)->gameObject().AddComponent<eng::Text>();
  auto* wrapper = label->gameObject().AddComponent<TextWrapper>();
  auto* counter = label->gameObject().AddComponent<UIIncrementableCounter>();
  counter->text.Reset(wrapper);
  counter->incDuration = 0.15f;
  counter->Init(0);
  // Linked only after Init, so the follower sends no targets before the counter has its starting
  // value.
  follower->counter = counter;
  follower->perSecond = 150;
  const float dt = 1.0f / 60.0f;
  int64_t last = 0;
  int stalls = 0;
  for (int frame = 0; frame < 180; ++frame) {
    Frames(1, dt);
    // The first 11 frames are left out to let the counter get going. After that the shown number
    // must rise strictly, as the target gains at least 2 a frame.
    if (frame > 10 && counter->currentValue() <= last) ++stalls;
    last = counter->currentValue();
  }
  const auto target = static_cast<int64_t>(follower->value);
  EXPECT_EQ(stalls, 0) << "the number moves every frame";
  // 35 units at 150 a second are about 0.23 s of lag. The check below covers the other side: the
  // counter must not run ahead of its target.
  EXPECT_GT(counter->currentValue(), target - 35) << "at most a quarter second behind";
  EXPECT_LE(counter->currentValue(), target);
  EXPECT_EQ(label->text, std::to_string(counter->currentValue()));
}

// Coins, distances and decimals as each language writes them, through a counter on the
// language's own table.
TEST_F(WidgetWorld, CountersWriteNumbersAsTheLanguageDoes) {
  auto* loc = eng::GameObject::Create("Localization")->AddComponent<Localization::LocalizationManager>();
  struct Case {
    const char* group;
    const char* decimal;
    const char* coins;   // 1211 with separators
    const char* income;  // 1.5
  };
  const Case cases[] = {
      {nullptr, nullptr, "1,211", "x1.5"}, {"\u202f", ",", "1\u202f211", "x1,5"}, {".", ",", "1.211", "x1,5"}};
  auto* rt = ui.Box("Coins", {100, 100}, {300, 80});
  rt->gameObject().AddComponent<eng::Text>();
  auto* wrapper = rt->gameObject().AddComponent<TextWrapper>();
  auto* counter = rt->gameObject().AddComponent<UIIncrementableCounter>();
  counter->text.Reset(wrapper);
  BigNumberFormatterDef big;
  big.useBigNumberFormatter = true;
  // A bound of 1e9 keeps 1211 below the suffixes, so it is written in full and needs its group
  // separator.
  big.args = {0, 1e9};
  counter->bigFormatterDef.Reset(&big);
  for (const Case& c : cases) {
    auto table = eng::AssetRegistry::Create<Localization::LocaleDef>();
    if (c.group) table->keys.Set("number_group_separator", c.group);
    if (c.decimal) table->keys.Set("number_decimal_separator", c.decimal);
    loc->TestLocale(table.get());
    // The same counter serves all the languages, so separators kept from the previous table would
    // show up here.
    counter->Init(1211);
    EXPECT_EQ(wrapper->text(), c.coins);
    std::string income;
    NumberSeparators::Current().Apply("x1.5", income);
    EXPECT_EQ(income, c.income);
    // Back to 0, so that 1211 is a changed value again in the next round.
    counter->Init(0);
    // The manager is given null before this round's table handle goes out of scope.
    loc->TestLocale(nullptr);
  }
}

}  // namespace
