/*
 * Tests the board against a real leaderboard controller whose save lies in a temporary folder.
 * Build makes the scene, the saved rank and Drawn fix the outcome of the next race, and Show plays
 * it as a win or a loss. The checks then compare the slots in board order and the places-moved
 * counter. They cover a win, a loss, the top of the ranking and a switched-off board.
 */
#include "ui/leaderboard/ui_leader_board.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/leaderboard/leaderboard_controller.h"
#include "engine/core/atomic_file.h"
#include "engine/core/core.h"
#include "engine/testing/temp_dir.h"

namespace {

using Ovix::MoxaToolkit::UI::TextWrapper;
using Ovix::MoxaToolkit::UI::UIIncrementableCounter;

TextWrapper* Label(eng::GameObject* parent, const char* name) {
  auto* go = eng::GameObject::Create(name);
  go->transform().SetParent(&parent->transform());
  return go->AddComponent<TextWrapper>();
}

// A board of `count` slots under one list, the player's at `playerAt`, driven by a real
// controller over a saved record on disk.
struct BoardFixture : ::testing::Test {
  // Declared before world and so destroyed after it: the data folder outlives the world that uses
  // it.
  eng::testing::TempDir dir;
  std::unique_ptr<eng::World> world = std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir.str()});
  std::unique_ptr<MetaDef> meta = std::make_unique<MetaDef>();
  SavedDataController* saved = nullptr;
  LeaderboardController* controller = nullptr;
  UILeaderBoard* board = nullptr;
  UIIncrementableCounter* counter = nullptr;
  std::vector<UILeaderBoardSlot*> slotsMade;

  // Must run first in a test, since the pointers above are null until then. playerAt counts from
  // 0.
  void Build(int count, int playerAt) {
    auto* meta_go = eng::GameObject::Create("Meta");
    saved = meta_go->AddComponent<SavedDataController>();
    saved->dataPath = "save.json";
    controller = meta_go->AddComponent<LeaderboardController>();
    controller->Setup(saved, meta.get());
    auto* root = eng::GameObject::Create("Board");
    board = root->AddComponent<UILeaderBoard>();
    board->Setup(controller);
    auto* counter_go = eng::GameObject::Create("RankWin");
    counter_go->transform().SetParent(&root->transform());
    counter = counter_go->AddComponent<UIIncrementableCounter>();
    counter->text.Reset(counter_go->AddComponent<TextWrapper>());
    board->rankWin.Reset(counter);
    // The slots share this one parent, without which the board would not move the player's slot
    // among them.
    auto* list = eng::GameObject::Create("List");
    list->transform().SetParent(&root->transform());
    for (int i = 0; i < count; ++i) {
      auto* go = eng::GameObject::Create("Slot" + std::to_string(i));
      go->transform().SetParent(&list->transform());
      auto* s = go->AddComponent<UILeaderBoardSlot>();
      s->isPlayer = i == playerAt;
      s->rank.Reset(Label(go, "Rank"));
      s->nameText.Reset(Label(go, "Name"));
      slotsMade.push_back(s);
    }
  }
  // The change the next race draws.
  void Drawn(int32_t d) {
    // The upper bound is left out of the draw, so d to d + 1 gives exactly d. The same pair serves
    // wins and losses.
    meta->leaderboardConf.rankUpMinPlayer = d;
    meta->leaderboardConf.rankUpMaxPlayer = d + 1;
  }
  // Follows the order of the board's last fill and adds the name on the player's line alone, as in
  // "#100 You".
  std::vector<std::string> Ranks() const {
    std::vector<std::string> out;
    for (UILeaderBoardSlot* s : board->slots)
      out.push_back(s->rank->text() + (s->isPlayer ? " " + s->nameText->text() : ""));
    return out;
  }
};

using Lines = std::vector<std::string>;

TEST_F(BoardFixture, AfterAWinThePlayerIsFifthAmongRanksThatFollowEachOther) {
  Build(9, 4);
  saved->SavedData().playerRank = 110;
  Drawn(10);
  board->Show(true);
  EXPECT_EQ(Ranks(), (Lines{"#96", "#97", "#98", "#99", "#100 You", "#101", "#102", "#103", "#104"}));
  EXPECT_EQ(counter->targetValue(), 10);
  EXPECT_EQ(counter->strFormat, "leaderboard_rank_up");
  for (UILeaderBoardSlot* s : board->slots) {
    if (!s->isPlayer) {
      EXPECT_NE(s->nameText->text(), "You");
    }
  }
  ASSERT_TRUE(saved->Flush());
  // The comma in the searched text keeps a rank such as 1000 from matching.
  EXPECT_NE(eng::ReadFile((dir.path() / "save.json").string())->find("\"playerRank\":100,"), std::string::npos);
}

TEST_F(BoardFixture, AfterALossThePlayerDropsDownTheBoard) {
  Build(9, 4);
  saved->SavedData().playerRank = 5000;
  Drawn(4);
  board->Show(false);
  // Eleventh on a board that long; the last line of this one.
  EXPECT_EQ(Ranks(), (Lines{"#4996", "#4997", "#4998", "#4999", "#5000", "#5001", "#5002", "#5003", "#5004 You"}));
  EXPECT_EQ(counter->targetValue(), 4);
  EXPECT_EQ(counter->strFormat, "leaderboard_rank_down");

  // The next win brings it back to the fifth line.
  Drawn(6);
  board->Show(true);
  EXPECT_EQ(Ranks(), (Lines{"#4994", "#4995", "#4996", "#4997", "#4998 You", "#4999", "#5000", "#5001", "#5002"}));
}

TEST_F(BoardFixture, NearTheTopNoLineReadsARankBelowOne) {
  Build(9, 4);
  saved->SavedData().playerRank = 3;
  Drawn(10);
  // A gain of 10 from rank 3 stops at rank 1, and min(4, 0, 8) = 0 puts the player on the top
  // line.
  board->Show(true);
  EXPECT_EQ(Ranks(), (Lines{"#1 You", "#2", "#3", "#4", "#5", "#6", "#7", "#8", "#9"}));
  EXPECT_EQ(counter->targetValue(), 2);  // the places really moved
  board->Show(true);                     // first already: nothing moved, nothing to say
  EXPECT_EQ(Ranks()[0], "#1 You");
  EXPECT_FALSE(counter->gameObject().activeSelf());
  Drawn(4);
  board->Show(false);
  EXPECT_EQ(Ranks(), (Lines{"#1", "#2", "#3", "#4", "#5 You", "#6", "#7", "#8", "#9"}));
  EXPECT_TRUE(counter->gameObject().activeSelf());
}

TEST_F(BoardFixture, ASwitchedOffBoardHidesAndLeavesTheRankAlone) {
  Build(5, 0);
  controller->feactureActive = false;
  board->Show(true);
  EXPECT_FALSE(board->gameObject().activeSelf());
  // Show stops before UpdateSlots, so the starting rank is untouched.
  EXPECT_EQ(saved->SavedData().playerRank, 5000);
  controller->feactureActive = true;
  board->Show(true);
  EXPECT_TRUE(board->gameObject().activeSelf());
  // Drawn was not called, so only the direction of the change is checked.
  EXPECT_LT(saved->SavedData().playerRank, 5000);
}

}  // namespace
