// The developer panel of the shipped game scene, headless: its lock, the rows it builds from the
// application's debug functions, the seed field and the level and ambiance it forces.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ambiance/ambiance_controller.h"
#include "app/controller/app_controller.h"
#include "engine/core/core.h"
#include "engine/core/instantiate.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/serial/resources.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text.h"
#include "game/game_scene.h"
#include "match/core_controller.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "ui/debug_panel/fps_counter.h"
#include "ui/debug_panel/ui_debug.h"
#include "ui/debug_panel/ui_debug_seed.h"
#include "ui/debug_panel/ui_debug_toggle.h"

namespace {

// Each tick advances the world by this step, so tick counts in the tests read as durations: 60
// ticks are one second, 20 a third of one.
constexpr float kFrame = 1.0f / 60.0f;

// Each test gets a new fixture with its own data directory and world. Members are destroyed in
// reverse order, so the world goes before the directory it was given; the raw pointers below refer
// to components in that world and own nothing.
struct DebugPanelTest : ::testing::Test {
  eng::testing::TempDir dir;
  std::unique_ptr<eng::World> world;
  GameScene scene;
  UIDebugToggle* toggle = nullptr;
  UIDebug* panel = nullptr;
  UIDebugSeed* seed = nullptr;
  eng::InputSystem* input = nullptr;

  void SetUp() override {
    RegisterGameTypes();
    world = std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir.str(), .headless = true, .seed = 5});
    input = &world->GetOrAddSystem<eng::InputSystem>();
    eng::Screen::SetResolution(1080, 1920);
    LoadGameContent(*world);
    std::string why;
    scene = LoadGameScene("scenes/game", why);
    ASSERT_TRUE(scene.core && scene.app) << why;
    // Each search keeps the first match among the roots. The true argument includes inactive
    // objects, needed because parts of the panel start switched off.
    for (const auto& root : world->scene().roots()) {
      if (!toggle) toggle = root->GetComponentInChildren<UIDebugToggle>(true);
      if (!panel) panel = root->GetComponentInChildren<UIDebug>(true);
      if (!seed) seed = root->GetComponentInChildren<UIDebugSeed>(true);
    }
    // A fatal failure in SetUp keeps the test body from running, so the tests can use these
    // pointers without checking them.
    ASSERT_TRUE(toggle && panel && seed) << "the scene holds the developer panel";
    Tick(2);
  }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) world->Tick(kFrame);
  }
  void Tap() {
    // The press goes straight to the button, and the single tick after it puts repeated taps one
    // frame, about 17 ms, apart.
    toggle->debugToggle->GetComponent<eng::Button>()->Press();
    Tick(1);
  }
  // Goes through the prompt as a user would: four quick taps, then the password. The ASSERT at the
  // end returns from this helper only; a calling test carries on after a failure here.
  void Unlock() {
    for (int i = 0; i < 4; ++i) Tap();
    toggle->passInput->set_text("downslide");
    toggle->SubmitPassword();
    Tick(1);
    ASSERT_FALSE(toggle->passwordLocked());
  }
  // The names of the middle sections of the level built (first and last are fixed).
  std::vector<std::string> Middle() const {
    std::vector<std::string> out;
    const auto& built = scene.core->levelBuilder->currentLevelPrefabs;
    // Comparing i + 1 with the size, not i with size - 1, avoids unsigned wrap-around on an empty
    // list. Up to two sections give an empty result; with five, indices 1 to 3 are taken. An empty
    // slot becomes "?" and keeps its place.
    for (size_t i = 1; i + 1 < built.size(); ++i) out.push_back(built[i] ? built[i]->name() : "?");
    return out;
  }
  // Unlike Middle(), keeps the first and last sections, so two whole levels can be compared by
  // name and order.
  std::vector<std::string> Layout() const {
    std::vector<std::string> out;
    for (const auto& s : scene.core->levelBuilder->currentLevelPrefabs) out.push_back(s ? s->name() : "?");
    return out;
  }
  // Reads the built hierarchy, not the function list: the layout's children are the rows and each
  // row's children its buttons, so the result shows where the panel broke its lines.
  static std::vector<std::vector<std::string>> Rows(eng::Transform& layout) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : layout.children()) {
      rows.emplace_back();
      for (const auto& b : row->transform().children()) rows.back().push_back(b->name());
    }
    return rows;
  }
};

TEST_F(DebugPanelTest, QuickTapsOpenThePromptAndOnlyTheBuildsPasswordUnlocks) {
  ASSERT_FALSE(toggle->sealed()) << "the test build has a password";
  EXPECT_EQ(toggle->debugToggle->alpha, 0.0f) << "invisible while locked";
  EXPECT_FALSE(toggle->nonLockedPanel->activeSelf());
  // Three quick taps, a pause, then three more: never four within the window.
  for (int i = 0; i < 3; ++i) Tap();
  // A third of a second is long enough to drop the earlier taps from the count; without it the
  // next tap would be the fourth and open the prompt.
  Tick(20);
  for (int i = 0; i < 3; ++i) Tap();
  EXPECT_FALSE(toggle->isVisible());
  Tap();  // the fourth quick one
  EXPECT_TRUE(toggle->isVisible());
  EXPECT_TRUE(toggle->passwordPanel->activeSelf());
  // lockedPanel is the part behind the password: inactive while the prompt is up, active once the
  // password is accepted.
  EXPECT_FALSE(toggle->lockedPanel->activeSelf());

  // The match is exact: a capital letter or a trailing space is refused. No new taps are needed
  // between attempts, since a refusal leaves the prompt ready for the next one.
  for (const char* wrong : {"Downslide", "downslide ", "x"}) {
    toggle->passInput->set_text(wrong);
    toggle->SubmitPassword();
    EXPECT_TRUE(toggle->passwordLocked()) << wrong;
    EXPECT_EQ(toggle->passMessage->text, "Wrong password");
    EXPECT_EQ(toggle->passInput->text(), "") << "the field is emptied";
  }
  toggle->passInput->set_text("downslide");
  toggle->SubmitPassword();
  Tick(1);
  EXPECT_FALSE(toggle->passwordLocked());
  EXPECT_TRUE(toggle->lockedPanel->activeInHierarchy());
  EXPECT_FALSE(toggle->passwordPanel->activeSelf());
  // Built from the application's list: five rows, the last with the logs and the ad.
  auto rows = Rows(*panel->dynamicParentLayout);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"POOR", "RICH +1", "RICH +100", "RICH +100000"}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"Select Level", "Select Ambiance", "Select Skin"}));
  // Second row, first button. Its label is compared as raw text, so the colour markup around the W
  // is part of the expected string.
  eng::GameObject& win = *panel->dynamicParentLayout->children()[1]->transform().children()[0];
  EXPECT_EQ(win.GetComponent<eng::Image>()->color, eng::Color(0, 1, 0, 1));
  EXPECT_EQ(win.GetComponentInChildren<eng::Text>(true)->text, "<color=\"blue\">W</color>IN");
  EXPECT_NE(panel->infos->text().find("Version : 0."), std::string::npos) << panel->infos->text();
  EXPECT_NE(panel->infos->text().find("\n A/B Cohort : "), std::string::npos);

  // Unlocked, one tap closes and one opens again; the toggle stays visible.
  Tap();
  EXPECT_FALSE(toggle->isVisible());
  EXPECT_EQ(toggle->debugToggle->alpha, 1.0f);
  Tap();
  EXPECT_TRUE(toggle->isVisible());
  EXPECT_EQ(Rows(*panel->dynamicParentLayout).size(), 5u) << "built once";

  // The frame counter starts hidden; the panel's FPS button shows it.
  FpsCounter* fps = nullptr;
  for (const auto& root : world->scene().roots())
    if (!fps) fps = root->GetComponentInChildren<FpsCounter>(true);
  ASSERT_NE(fps, nullptr);
  EXPECT_FALSE(fps->gameObject().activeSelf());
  panel->transform().Find("Header/Fps")->gameObject().GetComponent<eng::Button>()->Press();
  // Seventy frames are about 1.17 seconds of world time, enough for the counter to produce a
  // reading. It comes out as exactly 60 because every tick passes the same step, however fast the
  // machine runs.
  Tick(70);
  EXPECT_TRUE(fps->gameObject().activeSelf());
  EXPECT_EQ(fps->lastFpsValueStr(), "60");
}

TEST_F(DebugPanelTest, HoldingTheHoldButtonOpensThePromptAndASealedBuildNeverOpens) {
  auto* hold = toggle->holdUnlockButton.get();
  ASSERT_NE(hold, nullptr);
  eng::PointerEventData press;
  // The event is handed to the button directly and no release follows until the end, so the ticks
  // below all add to one hold.
  hold->OnPointerDown(press);
  Tick(60);
  EXPECT_FALSE(toggle->isVisible()) << "one second is not a hold";
  // With the 60 ticks before, this makes 200, about 3.3 seconds: the required hold lies somewhere
  // between one second and that.
  Tick(140);
  EXPECT_TRUE(toggle->isVisible());
  EXPECT_TRUE(toggle->passwordPanel->activeSelf()) << "the hold opens the prompt; the password still unlocks";
  hold->OnPointerUp(press);

  // A build without a password: no toggle, and nothing opens the panel.
  eng::GameObject* go = eng::GameObject::Create("Sealed");
  // Kept inactive while the components are added and wired, so that the toggle wakes only at
  // SetActive(true), with its password and references already set.
  go->SetActive(false);
  eng::GameObject* button = eng::GameObject::Create("Toggle", &go->transform());
  auto* group = button->AddComponent<eng::CanvasGroup>();
  button->AddComponent<eng::Button>();
  eng::GameObject* content = eng::GameObject::Create("Content", &go->transform());
  auto* sealed = go->AddComponent<UIDebugToggle>();
  sealed->SetPassword("");
  sealed->debugToggle = group;
  sealed->nonLockedPanel = content;
  go->SetActive(true);
  // activeSelf is the button's own flag, not its parent's, so false here means the toggle
  // component switched it off.
  EXPECT_FALSE(button->activeSelf());
  // The handler is called directly because the button is off. Four clicks would open the prompt on
  // an unsealed toggle; enabling the component again must not open anything either.
  for (int i = 0; i < 4; ++i) sealed->ToggleClicked();
  sealed->SetEnabled(true);
  EXPECT_FALSE(sealed->isVisible());
  EXPECT_FALSE(content->activeSelf());
}

TEST_F(DebugPanelTest, NestedFunctionListsBecomeRowsAndSubPanels) {
  Unlock();
  std::vector<std::string> calls;
  // Makes an action that records its own name, so that calls holds the order in which actions ran.
  // The name is captured by value because the parameter is gone by the time a button is pressed.
  auto call = [&calls](std::string n) { return [&calls, n] { calls.push_back(n); }; };
  const std::vector<DebugFunction> inner = {{.function = call("E1"), .name = "E1"}};
  const std::vector<DebugFunction> sub = {
      {.function = call("D1"), .name = "D1"},
      {.function = call("D2"), .name = "D2"},
      {.function = call("D3"), .name = "D3", .newLine = true},
      {.functions = inner, .name = "E"},
  };
  // newLine starts a row before its entry: A and B share the first row, C opens the second, and D
  // stays beside C.
  const std::vector<DebugFunction> list = {
      {.function = call("A"), .name = "A", .bgColor = eng::Color(1, 0, 0, 1)},
      {.name = "B"},  // neither an action nor a list: does nothing
      {.function = call("C"), .name = "C", .newLine = true},
      {.functions = sub, .name = "D", .newLine = false},
  };
  // A layout of its own keeps these rows apart from the ones the panel built from the
  // application's list.
  eng::GameObject* layout = eng::GameObject::Create("Layout", &panel->transform());
  panel->FillDynamicDebugs(list, &layout->transform());
  auto rows = Rows(layout->transform());
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"A", "B"}, {"C", "D"}}));
  auto button = [](eng::Transform& t, size_t row, size_t col) {
    return t.children()[row]->transform().children()[col]->GetComponent<eng::Button>();
  };
  EXPECT_EQ(layout->transform().children()[0]->transform().children()[0]->GetComponent<eng::Image>()->color,
            eng::Color(1, 0, 0, 1));
  button(layout->transform(), 0, 0)->Press();
  button(layout->transform(), 0, 1)->Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"A"}));

  eng::Transform& lists = panel->dynamicDebugListsContainer->transform();
  // Sub-panels are counted relative to this, so whatever the container already holds does not
  // matter.
  const size_t before = lists.children().size();
  button(layout->transform(), 1, 1)->Press();  // D opens its list
  ASSERT_EQ(lists.children().size(), before + 1);
  auto* subPanel = lists.children().back()->GetComponent<UIDebugDynamicList>();
  ASSERT_NE(subPanel, nullptr);
  EXPECT_TRUE(subPanel->gameObject().activeInHierarchy());
  eng::Transform& subRows = subPanel->container->transform();
  EXPECT_EQ(Rows(subRows), (std::vector<std::vector<std::string>>{{"D1", "D2"}, {"D3", "E"}}));
  button(subRows, 1, 0)->Press();
  button(subRows, 1, 1)->Press();  // E opens a sub-panel of its own
  // E's sub-panel is added to the same container as D's, beside it and not inside it, so the count
  // rises to two and back() is the newest.
  ASSERT_EQ(lists.children().size(), before + 2);
  auto* nested = lists.children().back()->GetComponent<UIDebugDynamicList>();
  EXPECT_EQ(Rows(nested->container->transform()), (std::vector<std::vector<std::string>>{{"E1"}}));
  button(nested->container->transform(), 0, 0)->Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "D3", "E1"}));
  nested->closeButton->Press();
  // Destruction takes effect during the tick, so the count is read after it. The one sub-panel
  // left is D's: closing a nested list leaves its parent open.
  Tick(1);
  EXPECT_EQ(lists.children().size(), before + 1) << "closing destroys the sub-panel";
}

TEST_F(DebugPanelTest, TheFunctionsKeysWorkOnlyOnceThePanelIsUnlocked) {
  auto press = [this](eng::KeyCode key) {
    // The key goes down at step 0 and up at step 1; three ticks play both, so no key is still held
    // when the next press begins.
    eng::InputScript script;
    script.KeyDown(0, key).KeyUp(1, key);
    input->PlayScript(script);
    Tick(3);
  };
  press(eng::KeyCode::U);
  EXPECT_EQ(scene.app->GetPlayerLevel(), 0) << "locked: the keys are a player's";
  Unlock();
  press(eng::KeyCode::U);  // "LEVEL U P"
  EXPECT_EQ(scene.app->GetPlayerLevel(), 1);
  // Typing into a field is not a shortcut.
  seed->inputSeed->ActivateInputField();
  press(eng::KeyCode::U);
  EXPECT_EQ(scene.app->GetPlayerLevel(), 1);
}

TEST_F(DebugPanelTest, TheCohortPickerListsTheCohortsAndSetsTheChoice) {
  Unlock();
  int changes = 0;
  // Subscribed before the picker opens, so the count covers both opening the list and choosing
  // from it.
  scene.app->onCohortChanged.Add([&changes] { ++changes; });
  eng::Transform& lists = panel->dynamicDebugListsContainer->transform();
  panel->cohortsButton->Press();
  // Fatal, because calling back() on an empty list is undefined.
  ASSERT_FALSE(lists.children().empty());
  auto* picker = lists.children().back()->GetComponent<UIDebugDynamicList>();
  ASSERT_NE(picker, nullptr);
  // The "none" entry, then the shipped cohorts.
  const auto rows = Rows(picker->container->transform());
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows.front(), std::vector<std::string>{"NO COHORT"});
  EXPECT_NE(std::find(rows.begin(), rows.end(), std::vector<std::string>{"Control"}), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), std::vector<std::string>{"NoRewarded"}), rows.end());
  picker->container->transform().children()[0]->transform().children()[0]->GetComponent<eng::Button>()->Press();
  EXPECT_EQ(changes, 1);
  EXPECT_NE(panel->infos->text().find("A/B Cohort : "), std::string::npos);
}

TEST_F(DebugPanelTest, TheSeedFieldRebuildsTheLevelFromTheSeedTyped) {
  Unlock();
  scene.app->SetLevel(1);  // level 2: drawn sections (the first level is the tutorial's, fixed)
  Tick(2);
  const int32_t first = scene.core->currentSeed;
  const std::vector<std::string> firstLayout = Layout();
  EXPECT_EQ(seed->inputSeed->text(), std::to_string(first)) << "the field shows the level's seed";
  // Counted only from here, after SetLevel, so that level change cannot add to the exits checked
  // below.
  int exits = 0;
  scene.app->onGameExited.Add([&exits] { ++exits; });

  // Refused texts change nothing and say why.
  for (const char* bad : {"12ab", "2147483648", "", " 7", "-"}) {
    // The cases include trailing letters, one more than the largest 32-bit value (2147483647), a
    // leading space, which many number parsers would skip, and a sign with no digits.
    seed->inputSeed->set_text(bad);
    seed->UpdateSeed();
    Tick(2);
    EXPECT_EQ(scene.core->currentSeed, first) << bad;
    EXPECT_NE(seed->message->text.find("signed 32-bit integer"), std::string::npos) << bad;
    EXPECT_EQ(seed->inputSeed->text(), std::to_string(first)) << "the field shows the seed again";
  }
  EXPECT_EQ(exits, 0);

  // Another seed: the level is built again from it, not replayed.
  const int32_t other = first == -123456 ? 42 : -123456;
  // The replacement always differs from the first seed: it is -123456, or 42 should the first be
  // -123456 already. The usual case therefore also shows that a negative seed is accepted.
  seed->inputSeed->set_text(std::to_string(other));
  seed->UpdateSeed();
  Tick(2);
  EXPECT_EQ(exits, 1);
  // The last refused text left an error here; an accepted seed clears it.
  EXPECT_EQ(seed->message->text, "");
  EXPECT_EQ(scene.core->currentSeed, other);
  EXPECT_EQ(seed->inputSeed->text(), std::to_string(other));
  EXPECT_NE(Layout(), firstLayout);
  ASSERT_NE(scene.core->CurrentPlayer(), nullptr) << "the race waits behind the menu";

  // The first seed brings the first layout back: a seed is a level.
  seed->inputSeed->set_text(std::to_string(first));
  seed->UpdateSeed();
  Tick(2);
  EXPECT_EQ(scene.core->currentSeed, first);
  EXPECT_EQ(Layout(), firstLayout);
}

TEST_F(DebugPanelTest, SelectLevelAndSelectAmbianceForceWhatTheyName) {
  const auto& list = scene.app->debugFunctions();
  // Looks an entry up by its exact name. A miss records a failure without stopping the test and
  // returns the first entry, since a reference must refer to something; the list must therefore
  // not be empty.
  auto find = [&list](const std::string& name) -> const DebugFunction& {
    for (const auto& f : list)
      if (f.name == name) return f;
    ADD_FAILURE() << name;
    return list.front();
  };
  const DebugFunction& levels = find("Select Level");
  ASSERT_GE(levels.functions.size(), 3u);
  EXPECT_EQ(levels.functions[0].name, "DEFAULT LEVELS");
  const std::string chosen = levels.functions[2].name;
  levels.functions[2].function();
  Tick(2);
  std::vector<std::string> middle = Middle();
  // Without this, the loop below would pass on an empty list without checking anything.
  ASSERT_FALSE(middle.empty());
  for (const auto& m : middle) EXPECT_EQ(m, chosen);
  levels.functions[0].function();
  Tick(2);
  middle = Middle();
  // One differing section is enough, because an ordinary draw may still include the chosen one.
  EXPECT_TRUE(std::any_of(middle.begin(), middle.end(), [&](const std::string& m) { return m != chosen; }))
      << "the default draw is back";

  auto* ambiance = Ambiance::AmbianceController::Instance();
  ASSERT_NE(ambiance, nullptr);
  const DebugFunction& themes = find("Select Ambiance");
  ASSERT_GE(themes.functions.size(), 3u);
  EXPECT_EQ(themes.functions[0].name, "DEFAULT Ambiance");
  Ambiance::AmbianceDef* usual = ambiance->CurrentAmbiance();
  // Picks an entry that is not the current ambiance, so forcing it is a visible change: entry 2 if
  // entry 1 is already in use, otherwise entry 1, also when there is no current ambiance.
  const size_t pick = usual && usual->name() == themes.functions[1].name ? 2 : 1;
  themes.functions[pick].function();
  Tick(2);
  ASSERT_NE(ambiance->CurrentAmbiance(), nullptr);
  EXPECT_EQ(ambiance->CurrentAmbiance()->name(), themes.functions[pick].name);
  themes.functions[0].function();
  Tick(2);
  // Compares pointers, not names: the very same definition must be current again.
  EXPECT_EQ(ambiance->CurrentAmbiance(), usual);
}

}  // namespace
