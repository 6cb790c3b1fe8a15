/*
 * Moves the player's rank by a random draw and keeps it in the saved record, with ranges read from
 * the meta definition or, without one, from built-in defaults. RegisterPlayerRank draws the
 * change, RankAfter turns it into a rank on the board, and the record is then saved. GetAIRank and
 * RandomName draw from the same random source and save nothing.
 */
#include "app/leaderboard/leaderboard_controller.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "toolkit/random/moxa_random.h"

using Ovix::MoxaToolkit::MoxaRandom;

void LeaderboardController::Setup(SavedDataController* savedData, MetaDef* meta) {
  savedDataController.Reset(savedData);
  metaDef.Reset(meta);
}

const LeadearboardConf& LeaderboardController::Conf() const {
  if (const MetaDef* meta = metaDef.get()) return meta->leaderboardConf;
  return defaults_;
}

int32_t LeaderboardController::GetPlayerRank() {
  SavedDataController* s = savedDataController.get();
  return s ? s->SavedData().playerRank : ::SavedData{}.playerRank;
}

int32_t LeaderboardController::RankAfter(int32_t rank, int32_t change) {
  // Subtracted in 64 bits: rank 5000 with a change of -INT32_MAX would overflow an int32_t.
  const int64_t r = int64_t{rank} - change;
  // Rank 1 is the best; below 2 means first.
  if (r < 2) return 1;
  return static_cast<int32_t>(std::min<int64_t>(r, SavedData::kMaxPlayerRank));
}

int32_t LeaderboardController::RegisterPlayerRank(bool playerWon) {
  const LeadearboardConf& c = Conf();
  // Range leaves its upper bound out, so 4 and 5 can only draw 4; MinMax, used for opponents and
  // name lengths, includes both ends.
  const int32_t d = MoxaRandom::Range(c.rankUpMinPlayer, c.rankUpMaxPlayer);
  // Widened: a tuning as far out as INT32_MIN must not overflow when negated.
  const auto change = static_cast<int32_t>(std::clamp<int64_t>(
      playerWon ? int64_t{d} : -int64_t{d}, -std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()));
  SavedDataController* s = savedDataController.get();
  // Without a saved record the change is still drawn and returned, but no rank moves.
  if (!s) return change;
  s->SavedData().playerRank = RankAfter(s->SavedData().playerRank, change);
  s->SaveData();
  return change;
}

int32_t LeaderboardController::GetAIRank() {
  const LeadearboardConf& c = Conf();
  const int64_t r = int64_t{GetPlayerRank()} + MoxaRandom::MinMax(c.rankRdmMinBetweenPlayer, c.rankRdmMaxBetweenPlayer);
  return static_cast<int32_t>(
      std::clamp<int64_t>(r, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string LeaderboardController::RandomName() {
  static constexpr char kConsonants[] = "zrtpqsdfghjklmwxcvbn";
  static constexpr char kVowels[] = "aeiouy";
  const int32_t length = MoxaRandom::MinMax(4, 8);
  std::string name;
  name.reserve(static_cast<size_t>(length));
  for (int32_t i = 0; i < length; ++i) {
    // sizeof counts the terminating zero, hence the - 1: 20 consonants give indices 0 to 19.
    if (i % 2 == 0)
      name += kConsonants[MoxaRandom::Range(0, static_cast<int32_t>(sizeof(kConsonants) - 1))];
    else
      name += kVowels[MoxaRandom::Range(0, static_cast<int32_t>(sizeof(kVowels) - 1))];
  }
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}
