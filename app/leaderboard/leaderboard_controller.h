#pragma once
#include <cstdint>
#include <string>

#include "app/controller/meta_controller_links.h"
#include "app/controller/meta_def.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "profile/leaderboard/leadearboard_conf.h"
#include "profile/saved_data/saved_data_controller.h"

// The player's rank on the (invented) leaderboard: better after a win, worse after a loss,
// kept in the saved record between 1 and SavedData::kMaxPlayerRank.
class LeaderboardController : public eng::Behaviour, public ILeaderboardController {
 public:
  bool feactureActive = true;  // whether the board is shown at all
  eng::ObjectRef<SavedDataController> savedDataController;
  eng::ObjectRef<MetaDef> metaDef;  // its leaderboardConf; none: the defaults

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("feactureActive", feactureActive);
    v("savedDataController", savedDataController);
    v("metaDef", metaDef);
  }

  bool FeatureIsActive() const { return feactureActive; }
  void Setup(SavedDataController* savedData, MetaDef* meta) override;
  int32_t GetPlayerRank();
  // Moves the rank by a random amount, writes the record and returns the change (positive
  // after a win). The rank stays within 1..SavedData::kMaxPlayerRank.
  int32_t RegisterPlayerRank(bool playerWon);
  // An opponent's rank near the player's.
  int32_t GetAIRank();
  const LeadearboardConf& Conf() const;

  // 4 to 8 letters, consonant and vowel in turn, the first upper-case.
  static std::string RandomName();
  // The rank after a change (positive = better), kept within 1..SavedData::kMaxPlayerRank.
  static int32_t RankAfter(int32_t rank, int32_t change);

 private:
  LeadearboardConf defaults_;
};
