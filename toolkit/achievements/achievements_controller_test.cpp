/*
 * Runs the achievements tracker against in-memory data and a hand-driven platform service. Events
 * enter through Increment or SetType, the base class updates every achievement of that kind, and
 * the results are read back from the states, the list of announced ids, the save counter and the
 * reports. A last test covers the cleaning of stored progress on its own, without a tracker.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "toolkit/achievements/achievement_def.h"
#include "toolkit/achievements/achievements_controller_base.h"
#include "toolkit/achievements/achievements_def.h"

namespace {

using namespace Ovix::MoxaToolkit::Achievements;

enum class Cond { Jumps, Coins };
using Def = AchievementDef<Cond>;
using Defs = AchievementsDef<Def, Cond>;

// Fills in the three hooks the base class leaves to a game, and makes the protected IncrementType
// callable from the tests.
class Tracker : public AchievementsControllerBase<Defs, Def, Cond> {
 public:
  AchievementsData data;
  int saves = 0;
  int listened = 0;
  std::vector<std::string> done;
  void Increment(Cond c, int32_t n) { IncrementType(c, n); }

 protected:
  AchievementsData& GetAchievementsData() override { return data; }
  void SaveAchievementsData() override { ++saves; }
  void ListenToEvents() override {
    ++listened;
    // Registered from Start, so completions are recorded only after the first tick.
    onAchievementDone.Add([this](const Def& d) { done.push_back(d.id); });
  }
};

struct Provider : ISocialAchievementsProvider {
  std::function<void()> loaded;
  std::vector<std::pair<std::string, double>> reports;
  // Keeps the callback instead of calling it, which lets a test choose the moment the platform has
  // loaded.
  void Load(std::function<void()> cb) override { loaded = std::move(cb); }
  void ReportAchievement(const std::string& id, double p) override { reports.emplace_back(id, p); }
};

struct TrackerTest : ::testing::Test {
  eng::World world;
  std::unique_ptr<Defs> defs = std::make_unique<Defs>();
  Tracker* t = nullptr;
  eng::LogCapture log;
  void Make(Provider* provider = nullptr) {
    defs->achievements = {{"jump5", "p.jump5", Cond::Jumps, 5},
                          {"coins3", "p.coins3", Cond::Coins, 3},
                          {"jump8", "p.jump8", Cond::Jumps, 8}};
    auto* go = eng::GameObject::Create("Tracker");
    t = go->AddComponent<Tracker>();
    t->definition.Reset(defs.get());
    // Must be set before the tick below, because Start reads it once to call Load.
    t->socialProvider = provider;
    world.Tick(0.016f);  // Start
  }
  int Progress(const char* id) {
    // Passing false keeps this check from creating the state it looks for; -1 means there is none.
    // The id must be a defined one, since the result is dereferenced.
    const AchievementState* s = t->GetState(*t->GetAchievementDef(id), false);
    return s ? s->progress : -1;
  }
};

TEST_F(TrackerTest, ProgressStopsAtTheTargetAndCompletesOnce) {
  Make();
  EXPECT_EQ(t->listened, 1);
  t->Increment(Cond::Jumps, 3);
  EXPECT_EQ(Progress("jump5"), 3);
  EXPECT_EQ(Progress("coins3"), -1);  // states appear as they first progress
  t->Increment(Cond::Jumps, 3);
  // 3 + 3 is 6, capped at 5 for jump5, while jump8 keeps the full 6.
  EXPECT_EQ(Progress("jump5"), 5);
  EXPECT_EQ(Progress("jump8"), 6);
  t->Increment(Cond::Jumps, 3);
  t->Increment(Cond::Jumps, 100);
  EXPECT_EQ(Progress("jump5"), 5);
  EXPECT_EQ(Progress("jump8"), 8);
  EXPECT_EQ(t->done, (std::vector<std::string>{"jump5", "jump8"}));
  EXPECT_EQ(log.CountContaining("Achievement jump5 done"), 1);
  // One save per call, however many achievements it touches, and also for the last call, which
  // found both already done.
  EXPECT_EQ(t->saves, 4);
  ASSERT_EQ(t->data.states.size(), 2u);
  EXPECT_EQ(t->data.states[0].id, "jump5");
}

TEST_F(TrackerTest, SetTypeMovesUnfinishedProgressBothWaysButNeverUndoesACompletion) {
  Make();
  t->SetType(Cond::Jumps, 4);
  t->SetType(Cond::Jumps, 2);
  EXPECT_EQ(Progress("jump5"), 2);
  t->SetType(Cond::Jumps, 6);
  t->SetType(Cond::Jumps, 1);
  // The 6 completed jump5 at its cap of 5, so the later 1 skips it but pulls the unfinished jump8
  // down from 6.
  EXPECT_EQ(Progress("jump5"), 5);
  EXPECT_EQ(Progress("jump8"), 1);
  EXPECT_EQ(t->done, (std::vector<std::string>{"jump5"}));
  t->UnlockAll();
  EXPECT_EQ(t->done, (std::vector<std::string>{"jump5", "coins3", "jump8"}));
  EXPECT_EQ(Progress("coins3"), 3);
  EXPECT_EQ(t->GetAchievementDef("nope"), nullptr);
}

TEST_F(TrackerTest, APlatformServiceHearsEachCompletionAndAllOfThemOnceLoaded) {
  Provider p;
  Make(&p);
  ASSERT_TRUE(p.loaded);
  t->Increment(Cond::Coins, 3);
  EXPECT_EQ(p.reports, (std::vector<std::pair<std::string, double>>{{"p.coins3", 100.0}}));
  // Leaves the jump achievements started but unfinished, so the report after loading has something
  // to pass over.
  t->Increment(Cond::Jumps, 1);
  p.reports.clear();
  p.loaded();
  EXPECT_EQ(p.reports, (std::vector<std::pair<std::string, double>>{{"p.coins3", 100.0}}));
  EXPECT_EQ(t->done, (std::vector<std::string>{"coins3"}));  // no second announcement
}

TEST(SanitizeAchievementsData, KeepsKnownIdsOnceWithinTheirTargets) {
  AchievementsData d;
  // One entry per rule: a valid first "a", an unknown id, progress over the target, a repeat and a
  // negative value.
  d.states = {{"a", 3}, {"ghost", 2}, {"b", 99}, {"a", 1}, {"c", -4}};
  std::vector<std::string> notes;
  SanitizeAchievementsData(d, {{"a", 5}, {"b", 10}, {"c", 2}}, notes);
  ASSERT_EQ(d.states.size(), 3u);
  EXPECT_EQ(d.states[0].id, "a");
  EXPECT_EQ(d.states[0].progress, 3);
  EXPECT_EQ(d.states[1].progress, 10);
  EXPECT_EQ(d.states[2].progress, 0);
  ASSERT_EQ(notes.size(), 4u);
  // Notes use the positions from before cleaning, so the repeat is still entry 3 although an entry
  // ahead of it was dropped.
  EXPECT_EQ(notes[0], "states/1: unknown achievement \"ghost\" dropped");
  EXPECT_EQ(notes[2], "states/3: \"a\" repeated, dropped");
  notes.clear();
  SanitizeAchievementsData(d, {{"a", 5}, {"b", 10}, {"c", 2}}, notes);
  EXPECT_TRUE(notes.empty());
}

}  // namespace
