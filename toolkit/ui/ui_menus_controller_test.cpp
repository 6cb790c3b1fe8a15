/*
 * Drives the menu controller from outside: a fixture builds menus under one root, wakes the
 * controller after them, then compares its popup stack and a shared log with what the menus
 * reported. Keys are pushed into SDL's queue and take effect only when the world ticks. A menu
 * test therefore creates its menus first, calls Start once, and only then shows, hides or presses
 * back. The last test needs no controller and checks which screen points the interface keeps from
 * the game.
 */
#include "toolkit/ui/ui_menus_controller.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/serial/json_io.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_test_util.h"
#include "toolkit/ui/ui_input_blocker.h"
#include "toolkit/ui/ui_menu_base.h"
#include "toolkit/ui/ui_utils.h"

namespace {

using Ovix::MoxaToolkit::UI::UIMenuBase;
using Ovix::MoxaToolkit::UI::UIMenusController;

// Hides on back only when told to, and writes down what happened.
struct LoggedMenu : UIMenuBase {
  // Points at the fixture's log and is not owned. Menu() sets it after AddComponent, hence the
  // null check in OnBack.
  std::vector<std::string>* log = nullptr;
  bool OnBack() override {
    // The base runs first, so a hide it causes is logged before the answer: "hide Settings", then
    // "Settings back".
    bool used = UIMenuBase::OnBack();
    if (log) log->push_back(gameObject().name() + (used ? " back" : " refused"));
    return used;
  }
};

// "Hide" moves Idle to Hiding, whose 0.1 s clip calls DisableNow at its very end, so the object
// stays active while the clip plays.
const char* kShowHide = R"({
  "type": "AnimatorController",
  "parameters": [{"name": "Show", "type": "Trigger"}, {"name": "Hide", "type": "Trigger"}],
  "states": [{"name": "Idle", "transitions": [{"to": "Hiding", "conditions": [{"parameter": "Hide", "mode": "If"}]}]},
             {"name": "Hiding", "motion": "hide"}],
  "clips": [{"name": "hide", "length": 0.1, "events": [{"time": 0.1, "function": "DisableNow"}]}]})";
// Has no "Hide" parameter, so a menu using it has no hide animation to wait for.
const char* kShowOnly = R"({"type": "AnimatorController", "parameters": [{"name": "Show", "type": "Trigger"}],
  "states": [{"name": "Idle"}]})";

// A real window-less SDL video subsystem: key events go through SDL's queue and the input
// system like a keyboard's or a phone's back button.
struct MenusFixture : ::testing::Test {
  MenusFixture() {
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Drops whatever is already queued, so a test sees only the keys it pushes itself.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  ~MenusFixture() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // Must stay above input: members are initialised in declaration order, and input is taken from
  // this world.
  eng::World world;
  eng::InputSystem& input = world.GetOrAddSystem<eng::InputSystem>();
  std::vector<std::string> log;
  eng::GameObject* root = eng::GameObject::Create("Root");
  eng::GameObject* holder = nullptr;  // keeps the controller's Awake until the menus exist
  UIMenusController* controller = nullptr;

  LoggedMenu* Menu(const std::string& name, bool hideOnBack, bool active = true) {
    eng::GameObject* go = eng::GameObject::Create(name, &root->transform());
    // Set before the component is added, so with active false the menu is attached to an object
    // that is already inactive.
    go->SetActive(active);
    auto* m = go->AddComponent<LoggedMenu>();
    m->hideOnBack = hideOnBack;
    m->log = &log;
    // Both events and OnBack write to the same log, which lets a test check the order of steps
    // across several menus.
    m->onShow.Add([this](const std::string& n) { log.push_back("show " + n); });
    m->onHide.Add([this](const std::string& n) { log.push_back("hide " + n); });
    return m;
  }
  // Call after the menus are created. The root is inactive while the controller is added and given
  // its default menu, so its Awake waits for the reactivation and finds both in place.
  void Start(UIMenuBase* defaultMenu = nullptr) {
    root->SetActive(false);
    controller = root->AddComponent<UIMenusController>();
    controller->defaultMenu.Reset(defaultMenu);
    root->SetActive(true);
  }
  // Names run from the oldest entry to the newest.
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (auto& m : controller->popupStack()) names.push_back(m->gameObject().name());
    return names;
  }
  static void Key(uint32_t type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.common.timestamp = SDL_GetTicks();
    // SDL_PushEvent returns 1 only when the event was queued; a filtered event gives 0 and an
    // error a negative value. ASSERT works here because the helper returns void, but it leaves
    // only the helper, not the test.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // Press and release, one frame each; the back walk runs on the release.
  void PressBack(SDL_Keycode sym = SDLK_ESCAPE) {
    Key(SDL_KEYDOWN, sym);
    world.Tick(1 / 60.f);
    Key(SDL_KEYUP, sym);
    world.Tick(1 / 60.f);
  }
};

TEST_F(MenusFixture, StartsWithTheDefaultMenuOnlyOrEverythingHidden) {
  LoggedMenu* main = Menu("Main", false);
  LoggedMenu* settings = Menu("Settings", true, false);  // inactive ones are found too
  Start(main);
  ASSERT_EQ(controller->AllSubMenus().size(), 2u);
  EXPECT_EQ(settings->menuController.get(), controller);
  EXPECT_TRUE(main->gameObject().activeSelf());
  EXPECT_FALSE(settings->gameObject().activeSelf());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Main"}));
  // The default menu is shown before the others are hidden, and Settings reports its hide although
  // it was inactive from the start.
  EXPECT_EQ(log, (std::vector<std::string>{"show Main", "hide Settings"}));

  // Main has hideOnBack false, but that setting concerns only the back key: HideAll closes it as
  // well.
  controller->HideAll();
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(main->gameObject().activeSelf());
}

TEST_F(MenusFixture, WithoutDefaultEveryMenuIsHiddenAndAMenuShownTwiceIsStackedTwice) {
  LoggedMenu* a = Menu("A", false);
  LoggedMenu* b = Menu("B", false);
  // Both menus were created active, so it is the controller that hides them here.
  Start();
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_TRUE(Stack().empty());
  a->Show();
  b->Show();
  a->Show();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "B", "A"}));
  // One Hide removes both entries of A: the stack goes from A, B, A to B.
  a->Hide();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"B"}));
  EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(MenusFixture, BackKeyClosesTheNewestMenuThatAcceptsIt) {
  LoggedMenu* screen = Menu("Screen", false);
  LoggedMenu* settings = Menu("Settings", true);
  LoggedMenu* confirm = Menu("Confirm", false);
  Start(screen);
  PressBack();  // only the screen, which refuses
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Screen"}));

  settings->Show();
  confirm->Show();
  // Discards the entries of the start and the two shows, leaving only what the back key causes.
  log.clear();
  PressBack(SDLK_AC_BACK);  // a phone's back button
  // The walk starts at the newest menu and ends at the first that accepts. Confirm refuses,
  // Settings hides, and Screen is not asked, so there is no "Screen refused".
  EXPECT_EQ(log, (std::vector<std::string>{"Confirm refused", "hide Settings", "Settings back"}));
  // Settings leaves from the middle of the stack, and the menus around it keep their order.
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Screen", "Confirm"}));

  controller->HideAll();
  // Cleared after HideAll, because the hides it causes are logged too.
  log.clear();
  PressBack();
  EXPECT_TRUE(log.empty()) << "an empty stack: nothing to ask";
}

TEST_F(MenusFixture, HideWaitsForTheAnimationOnlyWhenTheAnimatorCanPlayIt) {
  auto anim = eng::AnimatorController::FromJson(eng::Json::parse(kShowHide), "show_hide.json");
  auto showOnly = eng::AnimatorController::FromJson(eng::Json::parse(kShowOnly), "show_only.json");
  LoggedMenu* animated = Menu("Animated", false);
  LoggedMenu* noHide = Menu("NoHide", false);
  LoggedMenu* offAnimator = Menu("OffAnimator", false);
  auto attach = [](LoggedMenu* m, eng::AnimatorController* c, eng::GameObject* on) {
    auto* a = on->AddComponent<eng::Animator>();
    a->runtimeAnimatorController.Reset(c);
    m->animator.Reset(a);
  };
  attach(animated, anim.get(), &animated->gameObject());
  attach(noHide, showOnly.get(), &noHide->gameObject());
  // This animator sits on a child of its own, so it can be inactive while the menu object itself
  // is active.
  eng::GameObject* inactiveChild = eng::GameObject::Create("Anim", &offAnimator->transform());
  inactiveChild->SetActive(false);
  attach(offAnimator, anim.get(), inactiveChild);
  Start(animated);
  world.Run(2, 1 / 60.f);
  noHide->Show();
  offAnimator->Show();

  animated->Hide();
  noHide->Hide();
  offAnimator->Hide();
  EXPECT_TRUE(animated->gameObject().activeSelf()) << "playing its hide clip";
  EXPECT_FALSE(noHide->gameObject().activeSelf()) << "no \"Hide\" trigger: at once";
  EXPECT_FALSE(offAnimator->gameObject().activeSelf()) << "animator object inactive: at once";
  EXPECT_TRUE(Stack().empty()) << "off the stack as soon as the hide starts";
  // 12 frames of 1/60 s make 0.2 s, twice the clip's length, so the event at 0.1 s has been
  // passed.
  world.Run(12, 1 / 60.f);
  EXPECT_FALSE(animated->gameObject().activeSelf()) << "the clip ended with DisableNow";
}

TEST(UIInputBlocking, ButtonsAndMarkedElementsBlockPlainGraphicsDoNot) {
  eng::testing::UIWorld ui;
  auto* plain = ui.Box("Plain", {200, 200}, {100, 100});
  plain->gameObject().AddComponent<eng::Image>();
  auto* button = ui.Box("Button", {500, 200}, {100, 100});
  button->gameObject().AddComponent<eng::Image>();
  button->gameObject().AddComponent<eng::Button>();
  auto* label = ui.Box("Label", {0, 0}, {60, 30}, button);  // a label over the button
  label->gameObject().AddComponent<eng::Image>();
  auto* panel = ui.Box("Panel", {800, 200}, {100, 100});
  panel->gameObject().AddComponent<eng::Image>();
  panel->gameObject().AddComponent<UIInputBlocker>();
  auto* overPlain = ui.Box("OverPanel", {800, 200}, {40, 40});  // plain graphic in front of the panel
  overPlain->gameObject().AddComponent<eng::Image>();
  ui.Update();
  struct Case {
    eng::Vector2 at;
    bool blocked;
  };
  // (500, 240) is on the button but clear of its label, which is only 30 high. (500, 200) is on
  // the label, so it blocks only if the elements behind the front one are looked at too. The two
  // points at x = 800 repeat this for the marked panel, and (50, 900) hits nothing.
  for (const Case& c : {Case{{200, 200}, false}, Case{{500, 240}, true}, Case{{500, 200}, true}, Case{{800, 240}, true},
                        Case{{800, 200}, true}, Case{{50, 900}, false}}) {
    EXPECT_EQ(UIUtils::IsInputBlocked(c.at), c.blocked) << c.at.x << "," << c.at.y;
  }
}

}  // namespace
