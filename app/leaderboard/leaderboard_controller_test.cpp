/*
 * Checks the rank arithmetic, its saving and the generated names in a real world with a temporary
 * data directory. Board wires the saved data, a meta definition and the controller together. Tests
 * either pin the random draw to one value or repeat it often enough to see both ends of its range.
 */
#include "app/leaderboard/leaderboard_controller.h"

#include <cctype>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/atomic_file.h"
#include "engine/core/core.h"
#include "engine/testing/temp_dir.h"

namespace {

// The world is built in the initialiser because the body creates objects in it. saved and board
// point to components of that world and are valid only while it lives.
struct Board {
  explicit Board(const std::string& dir) : world(std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir})) {
    auto* go = eng::GameObject::Create("Meta");
    saved = go->AddComponent<SavedDataController>();
    saved->dataPath = "save.json";
    meta = std::make_unique<MetaDef>();
    board = go->AddComponent<LeaderboardController>();
    board->Setup(saved, meta.get());
  }
  std::unique_ptr<eng::World> world;
  SavedDataController* saved;
  std::unique_ptr<MetaDef> meta;
  LeaderboardController* board;
};

TEST(LeaderboardController, TheRankMovesByTheDrawnChangeAndStaysOnTheBoard) {
  struct Case {
    int32_t from;
    bool won;
    int32_t drawn;
    int32_t to;
  };
  // 5 - 10 is below 2 and becomes 1, while 12 - 10 = 2 is kept as it is. A loss of 14 from two
  // below the maximum would end 12 past it and stops at the maximum.
  const Case cases[] = {
      {5, true, 10, 1},  // not a negative rank
      {1, true, 4, 1},
      {11, true, 10, 1},
      {12, true, 10, 2},
      {5000, false, 4, 5004},
      {SavedData::kMaxPlayerRank - 2, false, 14, SavedData::kMaxPlayerRank},
      {SavedData::kMaxPlayerRank, true, 4, SavedData::kMaxPlayerRank - 4},
  };
  eng::testing::TempDir dir;
  Board b(dir.str());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << (c.won ? " won " : " lost ") << c.drawn);
    b.meta->leaderboardConf.rankUpMinPlayer = c.drawn;
    // The upper bound is exclusive, so this range holds one value and the draw is fixed.
    b.meta->leaderboardConf.rankUpMaxPlayer = c.drawn + 1;
    b.saved->SavedData().playerRank = c.from;
    // The full draw is returned even when the rank is held at an end: from 5, a win of 10 returns
    // 10 though the rank moves by 4.
    EXPECT_EQ(b.board->RegisterPlayerRank(c.won), c.won ? c.drawn : -c.drawn);
    EXPECT_EQ(b.board->GetPlayerRank(), c.to);
  }
}

TEST(LeaderboardController, WithTheDefaultsAChangeIsFourToFourteenAndIsSaved) {
  eng::testing::TempDir dir;
  {
    Board b(dir.str());
    b.board->metaDef.Reset(nullptr);  // the defaults without a meta definition
    bool seen4 = false, seen14 = false;
    int32_t rank = b.board->GetPlayerRank();
    EXPECT_EQ(rank, 5000);
    // Wins and losses alternate to keep the rank away from 1, where rank - change would no longer
    // hold: even 200 wins of 14 against 200 losses of 4 leave it near 3000.
    for (int i = 0; i < 400; ++i) {
      const int32_t change = b.board->RegisterPlayerRank(i % 2 == 0);
      EXPECT_GE(std::abs(change), 4);
      EXPECT_LE(std::abs(change), 14);
      EXPECT_EQ(change > 0, i % 2 == 0);
      seen4 |= std::abs(change) == 4;
      seen14 |= std::abs(change) == 14;
      EXPECT_EQ(b.board->GetPlayerRank(), rank - change);
      rank = b.board->GetPlayerRank();
      const int32_t ai = b.board->GetAIRank();
      EXPECT_GE(ai, rank - 10);
      EXPECT_LE(ai, rank + 20);
    }
    EXPECT_TRUE(seen4 && seen14);
    // A loss adds 4 to 14, so the saved rank lies between 781 and 791.
    b.saved->SavedData().playerRank = 777;
    b.board->RegisterPlayerRank(false);
    rank = b.board->GetPlayerRank();
    ASSERT_TRUE(b.saved->Flush());
    EXPECT_NE(eng::ReadFile((dir.path() / "save.json").string())->find("\"playerRank\":" + std::to_string(rank)),
              std::string::npos);
  }
  Board again(dir.str());
  EXPECT_GT(again.board->GetPlayerRank(), 777);
}

TEST(LeaderboardController, GeneratedNamesAlternateConsonantsAndVowelsFromACapital) {
  eng::World world;
  const std::string consonants = "zrtpqsdfghjklmwxcvbn", vowels = "aeiouy";
  bool lengths[9] = {};
  for (int i = 0; i < 300; ++i) {
    const std::string name = LeaderboardController::RandomName();
    ASSERT_GE(name.size(), 4u);
    // Asserted, not just expected, because the length indexes lengths, which ends at 8.
    ASSERT_LE(name.size(), 8u);
    lengths[name.size()] = true;
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
    for (size_t k = 0; k < name.size(); ++k) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[k])));
      EXPECT_NE((k % 2 == 0 ? consonants : vowels).find(c), std::string::npos) << name;
    }
  }
  for (int n = 4; n <= 8; ++n) EXPECT_TRUE(lengths[n]) << n;
}

}  // namespace
