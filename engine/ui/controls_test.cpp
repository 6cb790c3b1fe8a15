/*
 * Plays scripted taps, text and keys into a small test world and checks what a text field and a
 * group of toggles end up showing and reporting. Queued text and keys reach the field only when a
 * frame runs, so each batch is followed by a run of the world before its checks. Callbacks append
 * to lists, which lets the tests check the order and number of notifications as well as the final
 * state.
 */
#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_test_util.h"

namespace eng {
namespace {

using testing::UIWorld;

// The field's text and its hint both stretch over the whole box, so a tap at its centre lands on
// the field or on a child whose events bubble up to it.
struct FieldFixture : ::testing::Test {
  UIWorld ui;
  InputField* field;
  Text* text;
  Text* placeholder;
  std::vector<std::string> changes, ends;

  FieldFixture() {
    RectTransform* rt = ui.Box("Seed", {540, 960}, {400, 80});
    rt->gameObject().AddComponent<Image>();
    field = rt->gameObject().AddComponent<InputField>();
    text = ui.Rect("Text", rt, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject().AddComponent<Text>();
    placeholder = ui.Rect("Hint", rt, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject().AddComponent<Text>();
    placeholder->text = "Enter seed";
    field->textComponent.Reset(text);
    field->placeholder.Reset(placeholder);
    field->onValueChanged.Add([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.Add([this](const std::string& s) { ends.push_back(s); });
  }
  EventSystem& es() { return EventSystem::Of(ui.world); }
  void Tap(Vector2 p) {
    InputScript s;
    s.Tap(0, p);
    ui.Play(s, 3);
  }
};

TEST_F(FieldFixture, TapFocusesTypingEditsAndReturnEnds) {
  ui.world.Run(1);
  EXPECT_TRUE(placeholder->enabled());
  Tap({540, 960});
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(es().textInputActive());
  es().QueueText("12a3");
  ui.world.Run(1);
  EXPECT_EQ(field->text(), "12a3");
  EXPECT_EQ(text->text, "12a3");
  EXPECT_FALSE(placeholder->enabled());
  // Both keys are handled in one frame: backspace turns "12a3" into "12a", then left puts the
  // caret before the "a", so the "x" typed next gives "12xa". Moving the caret reports no change,
  // hence three entries in changes.
  es().QueueKey(UIKey::Backspace);
  es().QueueKey(UIKey::Left);
  ui.world.Run(1);
  es().QueueText("x");
  ui.world.Run(1);
  EXPECT_EQ(field->text(), "12xa");
  es().QueueKey(UIKey::Return);
  ui.world.Run(1);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(es().textInputActive());
  EXPECT_EQ(ends, (std::vector<std::string>{"12xa"}));
  EXPECT_EQ(changes, (std::vector<std::string>{"12a3", "12a", "12xa"}));
}

TEST_F(FieldFixture, LimitsContentTypesEscapeAndTappingElsewhere) {
  field->characterLimit = 5;
  field->contentType = InputField::ContentType::IntegerNumber;
  Tap({540, 960});
  // The second minus and the dot are dropped, leaving -12345678, and the limit then stops input
  // after "-1234", as the minus counts as a character.
  es().QueueText("-12-3.45678");
  ui.world.Run(1);
  EXPECT_EQ(field->text(), "-1234") << "digits, one leading minus, at most 5 characters";
  es().QueueKey(UIKey::Escape);
  ui.world.Run(1);
  EXPECT_EQ(field->text(), "") << "escape restores the text editing started with";
  // Escape also ends the edit, so the end callback gets the restored text, here empty.
  EXPECT_EQ(ends, (std::vector<std::string>{""}));

  field->contentType = InputField::ContentType::Standard;
  field->set_text("héllo wörld");
  EXPECT_EQ(field->text(), "héllo") << "the limit counts characters";
  Tap({540, 960});
  es().QueueText("!");
  ui.world.Run(1);
  EXPECT_EQ(field->text(), "héllo");
  // A limit of 0 means unlimited: the "!" refused at five of five characters is now appended.
  field->characterLimit = 0;
  es().QueueText("!");
  ui.world.Run(1);
  Tap({100, 100});  // nothing there: the field loses focus
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends.back(), "héllo!");
}

TEST(Toggle, ClickFlipsAndGroupKeepsOneOn) {
  UIWorld ui;
  auto* groupGo = ui.Box("Group", {540, 960}, {1000, 200});
  auto* group = groupGo->gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    RectTransform* rt =
        ui.Box("T" + std::to_string(i), {200.0f + 300.0f * static_cast<float>(i), 100}, {100, 100}, groupGo);
    rt->gameObject().AddComponent<Image>();
    auto* check = ui.Box("Check", {50, 50}, {50, 50}, rt)->gameObject().AddComponent<Image>();
    auto* t = rt->gameObject().AddComponent<Toggle>();
    t->graphic.Reset(check);
    // The starting state is set before the listener and the group are attached, so the log holds
    // only what the taps cause.
    t->SetIsOnWithoutNotify(i == 0);
    t->onValueChanged.Add([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? " on" : " off")); });
    t->set_group(group);
    toggles.push_back(t);
  }
  ui.world.Run(2);
  // The group is 1000 wide around x 540, so it starts at 40, and T2 at 200 + 600 = 800 inside it
  // is hit at 840.
  InputScript s;
  s.Tap(0, {840, 960}).Tap(5, {840, 960});  // T2 on (T0 off), then T2 again: stays on
  ui.Play(s, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"0 off", "2 on"}));
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_EQ(toggles[0]->graphic->tint().a, 0.0f) << "the check mark fades out when off";
  EXPECT_EQ(toggles[2]->graphic->tint().a, 1.0f);

  group->allowSwitchOff = true;
  ui.Play(InputScript().Tap(0, {840, 960}), 4);
  EXPECT_FALSE(toggles[2]->isOn());
  EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
}  // namespace eng
