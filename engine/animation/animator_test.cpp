/*
 * Tests the animator end to end: controllers are loaded from JSON text, attached to objects in a
 * World and stepped with fixed frame lengths, then states, animated values, event logs and
 * warnings are compared with expected ones. The menu tests share a fixture that is built anew for
 * each test. A trigger or Play only leaves a request that the next update acts on, so the tests
 * run a frame between such a call and the check of the state.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/animation/animation_event_receiver.h"
#include "engine/core/core.h"
#include "engine/serial/json_io.h"
#include "engine/testing/alloc_counter.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

// A menu's show/hide machine: Hidden -(Show)-> Showing -(exit)-> Shown, any state -(Hide)-> Hiding,
// whose clip fades out and ends by calling DisableNow.
const char* kMenuController = R"({
  "type": "AnimatorController",
  "parameters": [{"name": "Show", "type": "Trigger"}, {"name": "Hide", "type": "Trigger"}],
  "defaultState": "Hidden",
  "states": [
    {"name": "Hidden", "motion": "hidden",
     "transitions": [{"to": "Showing", "conditions": [{"parameter": "Show", "mode": "If"}]}]},
    {"name": "Showing", "motion": "show", "transitions": [{"to": "Shown", "hasExitTime": true, "exitTime": 1}]},
    {"name": "Shown", "motion": "shown"},
    {"name": "Hiding", "motion": "hide",
     "transitions": [{"to": "Showing", "conditions": [{"parameter": "Show", "mode": "If"}]}]}
  ],
  "anyStateTransitions": [
    {"to": "Hiding", "canTransitionToSelf": false, "conditions": [{"parameter": "Hide", "mode": "If"}]}
  ],
  "clips": [
    {"name": "hidden", "curves": [{"property": "alpha", "curve": [[0, 0]]}]},
    {"name": "show", "length": 0.25, "curves": [
       {"property": "alpha", "curve": [[0, 0, 4, 4], [0.25, 1, 4, 4]]},
       {"path": "Panel", "property": "scale.x", "curve": [[0, 0.5, 2, 2], [0.25, 1, 2, 2]]}],
     "events": [{"time": 0.25, "function": "OnShown"}]},
    {"name": "shown", "curves": [{"property": "alpha", "curve": [[0, 1]]}]},
    {"name": "hide", "length": 0.2, "curves": [{"property": "alpha", "curve": [[0, 1, -5, -5], [0.2, 0, -5, -5]]}],
     "events": [{"time": 0.2, "function": "DisableNow"}]}
  ]
})";

// Without an errors list the content must load with no problems, and the first one is printed if
// it does not; with a list, the caller checks it.
std::unique_ptr<AnimatorController> Load(const char* text, std::vector<std::string>* errors = nullptr) {
  std::vector<std::string> local;
  auto c = AnimatorController::FromJson(Json::parse(text), "menu.json", errors ? errors : &local);
  if (!errors) {
    EXPECT_TRUE(local.empty()) << (local.empty() ? "" : local.front());
  }
  return c;
}

// Receives the clips' events. The names registered in Awake must match the "function" names in the
// clip JSON, and the log keeps call order so tests can count calls.
struct Menu : Behaviour, AnimationEventReceiver {
  std::vector<std::string> log;
  void Awake() override {
    RegisterEvent("DisableNow", [this] { DisableNow(); });
    RegisterEvent("OnShown", [this](const AnimationEvent& e) { log.push_back("shown at " + std::to_string(e.time)); });
  }
  void DisableNow() {
    log.push_back("disable");
    // Runs while the animator is firing events, so the object goes inactive in the middle of its
    // own animator's update.
    gameObject().SetActive(false);
  }
};

// Members are initialised in declaration order, so world must come before the objects, and go
// before its components and child.
struct MenuFixture : ::testing::Test {
  World world;
  std::unique_ptr<AnimatorController> controller = Load(kMenuController);
  GameObject* go = GameObject::Create("Menu");
  CanvasGroup* group = go->AddComponent<CanvasGroup>();
  Menu* menu = go->AddComponent<Menu>();
  Animator* anim = go->AddComponent<Animator>();
  GameObject* panel = GameObject::Create("Panel", &go->transform());

  MenuFixture() { anim->runtimeAnimatorController.Reset(controller.get()); }
  std::string State() { return anim->GetCurrentAnimatorStateInfo().name; }
  // At 0.05 s a frame, the 0.25 s show clip needs five frames after the one that enters it, the
  // 0.2 s hide clip four.
  void Frames(int n) { world.Run(n, 0.05f); }
};

TEST_F(MenuFixture, ShowTriggerPlaysTheShowClipThenSettles) {
  Frames(1);
  EXPECT_EQ(State(), "Hidden");
  EXPECT_EQ(group->alpha, 0.0f);
  anim->SetTrigger("Show");
  // This frame takes the transition and enters Showing at time 0, hence the panel's starting scale
  // of 0.5.
  Frames(1);
  EXPECT_EQ(State(), "Showing");
  EXPECT_FALSE(anim->GetBool("Show")) << "the transition used the trigger up";
  EXPECT_NEAR(panel->transform().localScale().x, 0.5f, 1e-5f);
  // Two frames play 0.1 s of 0.25 s, which is 0.4; alpha rises by 4 per second, so it is 0.4 too.
  Frames(2);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-4f);
  EXPECT_NEAR(group->alpha, 0.4f, 1e-4f);
  // Now 0.3 s have passed since entering, beyond the exit time, so Shown takes over. Its clip has
  // no scale curve, and the panel keeps the 1.0 that the show clip ended on.
  Frames(4);
  EXPECT_EQ(State(), "Shown");
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(panel->transform().localScale().x, 1.0f);
  EXPECT_EQ(menu->log, (std::vector<std::string>{"shown at 0.250000"}));
}

TEST_F(MenuFixture, HideClipEndsByCallingDisableNow) {
  anim->SetTrigger("Show");
  Frames(8);
  anim->SetTrigger("Hide");
  Frames(1);
  EXPECT_EQ(State(), "Hiding");
  EXPECT_TRUE(go->activeSelf());
  // 0.1 s into the clip alpha is 1 - 5 * 0.1 = 0.5.
  Frames(2);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  // The clip reaches 0.2 s, where its DisableNow event sits; the count below checks that an event
  // at the very end fires just once.
  Frames(2);
  EXPECT_FALSE(go->activeSelf()) << "the hide animation deactivated the menu";
  EXPECT_EQ(menu->log.back(), "disable");
  EXPECT_EQ(std::count(menu->log.begin(), menu->log.end(), "disable"), 1);

  // Shown again later, the animator starts over from its default state.
  go->SetActive(true);
  anim->ResetTrigger("Hide");
  anim->SetTrigger("Show");
  // One frame both enters the default state and follows Show out of it, so Showing is at time 0
  // with alpha 0.
  Frames(1);
  EXPECT_EQ(State(), "Showing");
  EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(MenuFixture, AnyStateTransitionDoesNotRestartItselfAndShowInterruptsHide) {
  anim->SetTrigger("Show");
  Frames(8);
  anim->SetTrigger("Hide");
  Frames(2);
  anim->SetTrigger("Hide");  // again while hiding: no restart
  Frames(1);
  // 0.1 s of 0.2 s; a restart would have set the time back to 0.
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f);
  // The blocked transition may leave Hide set, and canTransitionToSelf holds it back only while in
  // Hiding, so a leftover Hide could pull the machine out of Showing again.
  anim->ResetTrigger("Hide");
  anim->SetTrigger("Show");
  Frames(1);
  EXPECT_EQ(State(), "Showing");
  // Long enough for the hide clip to have ended, so a DisableNow that still fired after the
  // interruption would leave the object inactive.
  Frames(10);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(State(), "Shown");
}

// Entering a state again reuses the curves bound the first time; a changed tree binds anew.
TEST_F(MenuFixture, ReenteringAStateBindsNothingUntilTheTreeChanges) {
  Frames(1);
  auto cycle = [&] {
    anim->Play("Showing");
    Frames(1);
    anim->Play("Hidden");
    Frames(1);
  };
  // This first round binds both clips, so the counted rounds can reuse the bindings.
  cycle();
  testing::AllocationCounter count;
  for (int i = 0; i < 5; ++i) cycle();
  EXPECT_EQ(count.allocations(), 0);
  EXPECT_EQ(group->alpha, 0.0f);

  // The new panel has the same path as the old one, but the kept binding still refers to the
  // destroyed object.
  world.DestroyImmediate(panel);
  GameObject* fresh = GameObject::Create("Panel", &go->transform());
  // 3 lies outside the show clip's range of 0.5 to 1, so a panel that was not bound would fail the
  // check below.
  fresh->transform().set_localScale(Vector3(3.0f));
  anim->Play("Showing");
  Frames(1);
  EXPECT_LE(fresh->transform().localScale().x, 1.0f) << "the show clip scales the new panel";
}

TEST(Animator, ParametersByNameAndHashWithTypeChecks) {
  World world;
  auto c = Load(R"({"parameters": [{"name": "Speed", "type": "Float", "defaultFloat": 1.5},
    {"name": "Level", "type": "Int", "defaultInt": 3}, {"name": "On", "type": "Bool"},
    {"name": "Play", "type": "Trigger"}], "states": [{"name": "Idle"}]})");
  auto* anim = GameObject::Create("A")->AddComponent<Animator>();
  anim->runtimeAnimatorController.Reset(c.get());
  // No frame has run yet: the parameters are built on demand from the controller.
  ASSERT_EQ(anim->parameterCount(), 4);
  EXPECT_EQ(anim->parameters()[0].name, "Speed");
  EXPECT_EQ(anim->parameters()[0].nameHash, Animator::StringToHash("Speed"));
  EXPECT_NE(Animator::StringToHash("Speed"), Animator::StringToHash("speed"));
  EXPECT_EQ(anim->GetFloat("Speed"), 1.5f);
  EXPECT_EQ(anim->GetInteger(Animator::StringToHash("Level")), 3);
  anim->SetBool("On", true);
  EXPECT_TRUE(anim->GetBool(Animator::StringToHash("On")));
  anim->SetTrigger("Play");
  EXPECT_TRUE(anim->GetBool("Play"));
  anim->ResetTrigger("Play");
  EXPECT_FALSE(anim->GetBool("Play"));

  LogCapture logs;
  Debug::SetStderrEnabled(false);
  anim->SetTrigger("Missing");
  anim->SetTrigger("Missing");
  anim->SetFloat("On", 2.0f);  // a bool
  Debug::SetStderrEnabled(true);
  // Three calls give two warnings: the repeated "Missing" counts once, the float set on a bool
  // once.
  EXPECT_EQ(logs.Count(LogType::Warning), 2) << "each problem is reported once";
  EXPECT_TRUE(logs.Contains("does not exist"));
  EXPECT_TRUE(logs.Contains("parameter \"On\" is a Bool"));
  EXPECT_TRUE(anim->GetBool("On"));

  AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_TRUE(info.IsName("Base Layer.Idle"));
  EXPECT_FALSE(info.IsName("Layer.Idle"));
}

TEST(Animator, LoopingClipFiresEventsEachLoopAndUnscaledModeIgnoresTimeScale) {
  World world;
  auto c = Load(R"({"states": [{"name": "Spin", "motion": "spin"}],
    "clips": [{"name": "spin", "length": 1, "loop": true,
      "curves": [{"property": "rotation.z", "curve": [[0, 0, 90, 90], [1, 90, 90, 90]]}],
      "events": [{"time": 0, "function": "Tick", "intParameter": 7}, {"time": 0.5, "function": "Tick"}]}]})");
  GameObject* go = GameObject::Create("Needle");
  struct Counter : Behaviour, AnimationEventReceiver {
    // lastInt starts at -1 so that a delivered 0 can be told from no event at all.
    int ticks = 0, lastInt = -1;
    void Awake() override {
      RegisterEvent("Tick", [this](const AnimationEvent& e) {
        ++ticks;
        lastInt = e.intParameter;
      });
    }
  };
  auto* counter = go->AddComponent<Counter>();
  auto* anim = go->AddComponent<Animator>();
  anim->runtimeAnimatorController.Reset(c.get());
  anim->updateMode = AnimatorUpdateMode::UnscaledTime;
  Time::set_timeScale(0.0f);
  world.Run(26, 0.1f);  // 2.6 s: ticks at the start, 0.5, 1, 1.5, 2 and 2.5
  EXPECT_EQ(counter->ticks, 6);
  // The last tick, at 2.5 s, comes from the event without an intParameter; the 7 belongs to the
  // event at time 0.
  EXPECT_EQ(counter->lastInt, 0);
  // 2.6 s is 0.6 s into the third loop, and 0.6 * 90 = 54 degrees. normalizedTime does not wrap
  // and stays at 2.6.
  EXPECT_NEAR(go->transform().localEulerAngles().z, 54.0f, 1e-2f);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 2.6f, 1e-4f);
  anim->updateMode = AnimatorUpdateMode::Normal;
  world.Run(10, 0.1f);
  EXPECT_EQ(counter->ticks, 6) << "scaled time is stopped";
}

TEST(Animator, AnimatesGraphicsActiveAndReportsWhatItCannotBind) {
  World world;
  // The last three curves cannot bind: a missing object, a component that Icon lacks and an
  // unknown property. Validate does not look at curves, so loading accepts them and they surface
  // only when the clip is bound.
  auto c = Load(R"({"states": [{"name": "Blink", "motion": "blink"}],
    "clips": [{"name": "blink", "length": 1, "curves": [
      {"path": "Icon", "property": "color.a", "curve": [[0, 1, -1, -1], [1, 0, -1, -1]]},
      {"path": "Icon", "property": "fillAmount", "curve": [[0, 0, 1, 1], [1, 1, 1, 1]]},
      {"path": "Badge", "property": "active", "curve": [[0, 1, "Infinity", "Infinity"], [0.5, 0]]},
      {"path": "Nowhere", "property": "alpha", "curve": [[0, 1]]},
      {"path": "Icon", "property": "alpha", "curve": [[0, 1]]},
      {"path": "Icon", "property": "colour.q", "curve": [[0, 1]]}],
      "events": [{"time": 0.9, "function": "NobodyListens"}]}]})");
  GameObject* go = GameObject::Create("Root");
  GameObject* icon = GameObject::Create("Icon", &go->transform());
  icon->AddComponent<RectTransform>();
  auto* image = icon->AddComponent<Image>();
  GameObject* badge = GameObject::Create("Badge", &go->transform());
  auto* anim = go->AddComponent<Animator>();
  anim->runtimeAnimatorController.Reset(c.get());
  LogCapture logs;
  Debug::SetStderrEnabled(false);
  world.Run(5, 0.1f);  // the first frame enters the state and plays 0.1 s of it
  Debug::SetStderrEnabled(true);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(image->fillAmount, 0.5f, 1e-4f);
  EXPECT_FALSE(badge->activeSelf()) << "stepped curve switches the badge off at 0.5 s";
  // One warning for each curve that cannot bind, not one per frame; the event at 0.9 s is still
  // ahead.
  EXPECT_EQ(logs.Count(LogType::Warning), 3);
  EXPECT_TRUE(logs.Contains("\"Nowhere\", which does not exist"));
  EXPECT_TRUE(logs.Contains("cannot animate \"alpha\" on \"Icon\" (no CanvasGroup)"));
  EXPECT_TRUE(logs.Contains("cannot animate \"colour.q\""));
  Debug::SetStderrEnabled(false);
  world.Run(5, 0.1f);
  Debug::SetStderrEnabled(true);
  EXPECT_TRUE(logs.Contains("AnimationEvent \"NobodyListens\" of clip \"blink\" has no receiver"));
}

TEST(AnimatorController, ReportsBadContentWithItsPlace) {
  std::vector<std::string> errors;
  auto c = Load(R"({"type": "AnimatorController",
    "parameters": [{"name": "Go", "type": "Trigerr"}, {"name": "N", "type": "Float"}],
    "states": [{"name": "A", "motion": "nope", "transitions": [{"to": "B"}, {"to": "A",
      "conditions": [{"parameter": "N", "mode": "Equals"}, {"parameter": "Q"}]}]}],
    "defaultState": "Z", "colour": 1})",
                &errors);
  // Compared as a whole, order included: reading errors with their JSON pointers first, then
  // Validate's. The transition to "B" gives two errors, one for its target and one for having
  // nothing that could fire it.
  std::vector<std::string> expected = {
      "menu.json: /parameters/0/type: unknown value \"Trigerr\", expected one of: Float, Int, Bool, Trigger",
      "menu.json: /colour: unknown field \"colour\"",
      "menu.json: defaultState \"Z\" is not a state",
      "menu.json: state \"A\": unknown clip \"nope\"",
      "menu.json: state \"A\": transition to unknown state \"B\"",
      "menu.json: state \"A\": transition to \"B\" has neither conditions nor an exit time; it never fires",
      "menu.json: state \"A\": condition mode does not fit parameter \"N\"",
      "menu.json: state \"A\": condition on unknown parameter \"Q\""};
  EXPECT_EQ(errors, expected);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->states.size(), 1u) << "what could be read is kept";
}

}  // namespace
}  // namespace eng
