// The merge ring in a live canvas: merges, the automatic mode, taps, drags and the collect.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input_script.h"
#include "engine/testing/alloc_counter.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_test_util.h"
#include "ui/merge/item_merger.h"
#include "ui/merge/merge_session.h"
#include "ui/merge/ui_items_merge.h"
#include "ui/merge/ui_mergeable_item_slot.h"

namespace {

using namespace Ovix::MoxaToolkit::UI;

// Fixture with a screen, its slot template and one registered source. Items go in through the
// source, and what the screen pays comes back through onCollectItem into collected, so the tests
// check the whole round trip rather than the screen alone.
class MergeRing : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Debug::SetStderrEnabled(false);
    // Created in the asset scene as a template: UIItemsMerge::AddItem clones it for each item.
    auto* tpl = eng::GameObject::CreateIn(ui.world.assetScene(), "Slot");
    tpl->AddComponent<eng::RectTransform>()->sizeDelta = {160, 160};
    auto* img = tpl->AddComponent<eng::Image>();
    auto* slot = tpl->AddComponent<UIMergeableItemSlot>();
    slot->thumb = img;
    slot->destroyDelay = 0.1f;

    eng::RectTransform* screenRt = ui.Rect("Merge", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Inactive while its fields are filled; StartMergeSession activates it.
    screenRt->gameObject().SetActive(false);
    screen = screenRt->gameObject().AddComponent<UIItemsMerge>();
    screen->slotPrefab = slot;
    eng::RectTransform* ring = ui.Box("Ring", {540, 960}, {0, 0}, screenRt);
    screen->itemCont = &ring->transform();
    screen->mergeLine = ui.Box("Line", {540, 960}, {12, 100}, screenRt)->gameObject().AddComponent<eng::Image>();
    screen->mergeLine->raycastTarget = false;
    screen->collectTargetPos = &ui.Box("Collect", {900, 1800}, {10, 10}, screenRt)->transform();
    screen->radius = 300;
    screen->mergeRadius = 60;
    screen->attractRadius = 180;
    // Three items take about 0.2 * 3 + 0.05 * 2 = 0.7 seconds to collect, well within the runs
    // below.
    screen->slowCollectDelayBefore = 0.2f;
    screen->slowCollectDelayAfter = 0.05f;
    merger = eng::GameObject::Create("Source")->AddComponent<ItemMerger>();
    merger->onCollectItem.Add(
        merger, [this](const MergeableItemData& d) { collected.push_back(d.type + std::to_string(d.mult)); });
    merger->onEndMergeSession.Add(merger, [this] { ++ended; });
    // Links the source to the screen; without this the source cannot start a session.
    screen->SetupSection({merger});
  }
  // The switch is static, so it would stay off for later tests if it were not restored here.
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // A failed assertion leaves only this helper, and the calling test runs on. Items are added with
  // no frame between them, so no merge can happen before the ring is complete.
  void Start(const std::vector<std::pair<std::string, int>>& items) {
    ASSERT_TRUE(merger->CanStartNewSession());
    merger->StartMergeSession();
    for (auto& [type, mult] : items) {
      auto d = std::make_shared<MergeableItemData>();
      d->type = type;
      d->mult = mult;
      merger->AddItem(d);
    }
  }
  // Reads each slot's data unchecked: the screen drops a slot from its list when it is merged away
  // or starts to fly.
  std::vector<std::string> OnRing() const {
    std::vector<std::string> out;
    for (const auto& s : screen->CurrentItems()) out.push_back(s->data()->type + std::to_string(s->data()->mult));
    return out;
  }
  // Whole frames at 60 a second, the fraction cut off: 0.5 seconds is 30 frames.
  void Run(float seconds) { ui.world.Run(static_cast<int>(seconds * 60), 1.0f / 60.0f); }
  // World x and y serve as pointer coordinates, because OnDrag writes the pointer position
  // straight into the slot's position.
  eng::Vector2 At(const UIMergeableItemSlot* s) const {
    const eng::Vector3 p = s->transform().position();
    return {p.x, p.y};
  }

  eng::testing::UIWorld ui;
  eng::LogCapture log;
  UIItemsMerge* screen = nullptr;
  ItemMerger* merger = nullptr;
  std::vector<std::string> collected;
  int ended = 0;
};

TEST_F(MergeRing, SlotsSitOnTheRingAtWholeDegreeSteps) {
  Start({{"coin", 1}});
  // One slot sits at angle 0: 540 + 300 = 840.
  EXPECT_NEAR(glm::distance(screen->CurrentItems()[0]->targetPos, eng::Vector3(840, 960, 0)), 0, 1e-3f);
  for (int i = 0; i < 2; ++i) merger->AddItem(std::make_shared<MergeableItemData>());
  // Angles 0, 120 and 240; slot 1 belongs at about (390, 1219.8). Targets are checked, not
  // positions, so no frame has to run.
  for (int i = 0; i < 3; ++i) {
    const float a = glm::radians(120.0f * static_cast<float>(i));
    EXPECT_NEAR(glm::distance(screen->CurrentItems()[static_cast<size_t>(i)]->targetPos,
                              eng::Vector3(540 + 300 * std::cos(a), 960 + 300 * std::sin(a), 0)),
                0, 1e-2f);
  }
  // Seven: 360 div 7 = 51 degrees apart, 54 between the last and the first.
  EXPECT_NEAR(glm::distance(screen->RingPosition(6, 7), eng::Vector3(540 + 300 * std::cos(glm::radians(306.0f)),
                                                                     960 + 300 * std::sin(glm::radians(306.0f)), 0)),
              0, 1e-2f);
}

TEST_F(MergeRing, AutomaticModeMergesInThreesThenCollectsTheLargestLastAndPaysEachOnce) {
  struct Case {
    std::vector<std::pair<std::string, int>> items;
    std::vector<std::string> left;       // once nothing merges
    std::vector<std::string> collected;  // in order
  };
  // Five coins go 1 1 1 1 1, then 3 1 1 1, then 3 3 1, then 9 1. Equal multipliers are paid in
  // reverse order of arrival, which is why star1 comes before coin1 in the second case.
  const std::vector<Case> cases = {
      {{{"coin", 1}, {"coin", 1}}, {"coin3"}, {"coin3"}},
      {{{"coin", 1}, {"coin", 3}, {"star", 1}}, {"coin1", "coin3", "star1"}, {"star1", "coin1", "coin3"}},
      {{{"coin", 1}, {"coin", 1}, {"coin", 1}, {"coin", 1}}, {"coin9"}, {"coin9"}},
      {{{"coin", 1}, {"coin", 1}, {"coin", 1}, {"coin", 1}, {"coin", 1}}, {"coin9", "coin1"}, {"coin1", "coin9"}},
      {{{"coin", 9}, {"coin", 3}, {"coin", 1}}, {"coin9", "coin3", "coin1"}, {"coin1", "coin3", "coin9"}},
  };
  for (const Case& c : cases) {
    collected.clear();
    ended = 0;
    Start(c.items);
    screen->fullAutoMode = true;
    // Merging takes a few frames a pair; look before the collect begins.
    for (int f = 0; f < 600 && screen->GetMergeablePair().Valid(); ++f) ui.world.Run(1, 1.0f / 60.0f);
    // Update looks for a pair before it merges one, so after the last merge the collect can start
    // only on the next frame. The loop stops in between.
    EXPECT_FALSE(screen->collecting());
    std::vector<std::string> left;
    for (const auto& s : screen->CurrentItems()) left.push_back(s->data()->type + std::to_string(s->data()->mult));
    EXPECT_EQ(left, c.left);
    Run(3.0f);
    EXPECT_EQ(collected, c.collected);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(screen->CurrentItems().empty());
    EXPECT_TRUE(merger->CanStartNewSession());
    // StartMergeSession clears autoMerge but leaves fullAutoMode alone, so it is switched off
    // here.
    screen->fullAutoMode = false;
    Run(0.5f);  // nothing more is paid once the session is over
    EXPECT_EQ(collected, c.collected);
  }
}

TEST_F(MergeRing, ATapMergesItsPairFirstOrCollectsItAloneWhileOtherPairsRemain) {
  Start({{"coin", 1}, {"coin", 1}, {"star", 1}, {"star", 1}, {"gem", 1}});
  Run(0.5f);  // out on the ring
  // The second star: as the tapped slot it is the one that moves and survives, while its twin at
  // index 2 disappears.
  UIMergeableItemSlot* star = screen->CurrentItems()[3].get();
  ui.Play(eng::InputScript().Tap(0, At(star)), 3);
  Run(1.0f);
  EXPECT_EQ(OnRing(), (std::vector<std::string>{"coin1", "coin1", "star3", "gem1"}));  // the stars, not the coins

  // The gem slid from index 4 to 3 when the stars merged; the run above gave it time to reach its
  // new place.
  UIMergeableItemSlot* gem = screen->CurrentItems()[3].get();
  ui.Play(eng::InputScript().Tap(0, At(gem)), 3);
  Run(1.0f);
  EXPECT_EQ(collected, (std::vector<std::string>{"gem1"}));  // alone: the coins still pair
  EXPECT_EQ(OnRing(), (std::vector<std::string>{"coin1", "coin1", "star3"}));
  EXPECT_EQ(ended, 0);  // the session goes on
}

TEST_F(MergeRing, DraggingOneOntoItsTwinMergesAndStopsAutomaticMerging) {
  Start({{"coin", 1}, {"star", 1}, {"coin", 1}});
  Run(0.5f);
  screen->AutoMode(true);
  // AutoMode sets only fullAutoMode; the next Update copies it into autoMerge.
  ui.world.Run(1, 1.0f / 60.0f);
  EXPECT_TRUE(screen->autoMerge);
  const eng::Vector2 from = At(screen->CurrentItems()[0].get()), to = At(screen->CurrentItems()[2].get());
  // Three slots are about 520 apart, so halfway leaves about 260 to the twin, beyond the attract
  // radius of 180: the drag is under way but nothing merges yet.
  ui.Play(eng::InputScript().Down(0, from).Move(2, from + eng::Vector2(40, 40)).Move(4, (from + to) * 0.5f), 5);
  EXPECT_FALSE(screen->autoMerge);  // the player took over
  EXPECT_TRUE(screen->CurrentItems()[0]->Dragging());
  // On the twin's place the distance falls below the merge radius of 60, with the finger still
  // down.
  ui.Play(eng::InputScript().Move(0, to), 2);
  EXPECT_EQ(OnRing(), (std::vector<std::string>{"coin3", "star1"}));  // merged under the finger
  EXPECT_FALSE(screen->autoMerge);
  ui.Play(eng::InputScript().Up(0), 3);
  EXPECT_TRUE(screen->autoMerge);  // full automatic mode sets it again
  // With no pair left, automatic mode goes on to collect, the smaller multiplier first.
  Run(1.0f);
  EXPECT_EQ(collected, (std::vector<std::string>{"star1", "coin3"}));
}

TEST_F(MergeRing, AFullRingPaysTheExtraItemAtOnceAndASourceWithoutScreenIgnoresItAll) {
  screen->maxItems = 2;
  Start({{"coin", 1}, {"star", 1}, {"gem", 3}});
  EXPECT_EQ(OnRing(), (std::vector<std::string>{"coin1", "star1"}));
  // Paid inside AddItem itself: no frame has run yet.
  EXPECT_EQ(collected, (std::vector<std::string>{"gem3"}));
  EXPECT_TRUE(log.Contains("the ring is full"));

  // Never passed to SetupSection, so its calls must leave the running ring and its mode untouched.
  auto* lonely = eng::GameObject::Create("Lonely")->AddComponent<ItemMerger>();
  EXPECT_FALSE(lonely->CanStartNewSession());
  EXPECT_FALSE(lonely->SessionRunning());
  lonely->StartMergeSession();
  lonely->AddItem(std::make_shared<MergeableItemData>());
  lonely->AutoMode(true);
  EXPECT_EQ(OnRing().size(), 2u);
  EXPECT_FALSE(screen->fullAutoMode);
}

TEST_F(MergeRing, ASteadySessionFrameAllocatesNothing) {
  // Slots still gliding out to the ring, the merge line drawn between the two coins.
  Start({{"coin", 1}, {"coin", 3}, {"star", 1}, {"star", 9}, {"gem", 1}, {"coin", 1}});
  // These frames run before counting starts, so first-time allocations are left out.
  ui.world.Run(3, 1.0f / 60.0f);
  eng::testing::AllocationCounter count;
  ui.world.Run(60, 1.0f / 60.0f);
  // Holds Update, the pair search, the merge line and the slots' own frame methods to no
  // allocation; a temporary vector or a log string in any of them would fail here.
  EXPECT_EQ(count.allocations(), 0);
  ASSERT_TRUE(screen->mergeLine);
  EXPECT_TRUE(screen->mergeLine->enabled());
  ASSERT_EQ(OnRing().size(), 6u);
  // Slots 0 and 5 hold the only matching pair, so the line must span exactly these two.
  EXPECT_NEAR(screen->mergeLine->gameObject().GetComponent<eng::RectTransform>()->sizeDelta.y,
              glm::distance(screen->CurrentItems()[0]->transform().position(),
                            screen->CurrentItems()[5]->transform().position()),
              0.5f);
}

}  // namespace
