/*
 * Runs the saved-data controller against real files in temporary directories and checks both the
 * record in memory and the text on disk. Most tests place a file or start empty, build a Game on
 * the directory, and let the first SavedData() call load or create the record. They then change
 * the record through the returned reference, announce it with SaveData, and call Flush before
 * reading the file, because SaveData alone does not finish the write. The captured log and the
 * update counter show which path the controller took.
 */
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.h"
#include "engine/core/core.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/temp_dir.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/saved_data/saved_data_tu.h"
#include "toolkit/inventory/persitant_data_utils.h"

namespace {

namespace fs = std::filesystem;
using Ovix::MoxaToolkit::Inventory::PersitantDataUtils;

// Compared with the written file as text, so member order and spacing count, not just values. The
// inventory is stored as two parallel arrays, keys and values, paired by index. A new saved member
// or a changed default must be entered here too.
const char* const kFresh =
    R"({"inventory":{"keys":[],"values":[]},"levelsData":[],"bestScoreDist":0,)"
    R"("playerSkins":{"currentId":"","customizablesList":[]},"vibrationEnabled":true,"audioEnabled":true,)"
    R"("musicEnabled":true,"lastIdleGetTime":0,"playerRank":5000,"tutoData":{"started":false,"ended":false},"achievements":{"states":[]}})";

// The text of played_game.json must be exactly what the serializer writes, because one test saves
// it unchanged and compares the two strings.
std::string Fixture(const char* name) {
  return *eng::ReadFile((eng::testing::SourceDir() / "profile/saved_data/testdata" / name).string());
}

// The fatal assertion returns from this helper only: the calling test is marked as failed but runs
// on.
void Put(const fs::path& p, const std::string& text) { ASSERT_TRUE(eng::WriteFileAtomic(p.string(), text)); }

// A missing file gives a marker text instead of an empty optional, so a comparison fails with a
// readable message.
std::string Get(const fs::path& p) { return eng::ReadFile(p.string()).value_or("<missing>"); }

// One game session on a data directory.
struct Game {
  // The world is built in the initializer list because it must exist before the body creates an
  // object, and the component, in it. Destroying the Game destroys the world, after which c must
  // not be used.
  explicit Game(const fs::path& dir) : world(std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir.string()})) {
    c = eng::GameObject::Create("Saved")->AddComponent<SavedDataController>();
    // Relative to the world's dataDir. It has to be set before the first SavedData() call, since
    // that call is what opens the file.
    c->dataPath = "save.json";
    // Subscribed before the first load, so a save made by the load itself is counted: 1 for a
    // fresh or repaired record, 0 for a good file.
    c->onStoredPlayerDataUpdated.Add([this] { ++updates; });
  }
  std::unique_ptr<eng::World> world;
  SavedDataController* c;
  int updates = 0;
};

// Member order matters: save is computed from dir, so dir has to be declared first. Tests that
// loop over cases make a directory for each case instead and clear the shared log between them.
struct SavedDataTest : ::testing::Test {
  eng::testing::TempDir dir;
  fs::path save = dir.path() / "save.json";
  eng::LogCapture log;
};

// With no file present, the first SavedData() call creates the record and saves it without being
// asked, hence one update before any SaveData here. Flush then waits until the text can be
// compared.
TEST_F(SavedDataTest, FirstLaunchWritesTheFreshRecordAtOnce) {
  Game g(dir.path());
  const SavedData& d = g.c->SavedData();
  EXPECT_EQ(d.playerRank, 5000);
  EXPECT_TRUE(d.vibrationEnabled && d.audioEnabled && d.musicEnabled);
  EXPECT_EQ(d.inventory.Count(), 0u);
  EXPECT_EQ(g.updates, 1);
  EXPECT_TRUE(log.Contains("Loading " + save.string()));
  ASSERT_TRUE(g.c->Flush());
  EXPECT_EQ(Get(save), kFresh);
}

// Loading and saving must be lossless: the fixture is read, checked member by member, saved
// untouched and compared as text. The second half changes the inventory and checks where entries
// land and what the backup holds.
TEST_F(SavedDataTest, APlayedGameLoadsAndIsWrittenBackUnchanged) {
  const std::string played = Fixture("played_game.json");
  Put(save, played);
  Game g(dir.path());
  SavedData& d = g.c->SavedData();
  EXPECT_EQ(d.inventory.GetCount(SavedDataTUType::CURRENCY), 12345);
  EXPECT_EQ(d.inventory.GetCount(SavedDataTUType::LEVEL_IDX), 3);
  EXPECT_EQ(d.inventory.GetCount(SavedDataTUType(SavedDataTUCategory::UPGRADE, "maxSpeed")), 4);
  // The same id under another category is a different identifier, so this lookup finds nothing and
  // gives 0 instead of the 4 stored for the upgrade.
  EXPECT_EQ(d.inventory.GetCount(SavedDataTUType(SavedDataTUCategory::CURRENCY, "maxSpeed")), 0);
  ASSERT_EQ(d.playerSkins.customizablesList.size(), 2u);
  EXPECT_TRUE(d.playerSkins.customizablesList[1].forceUnlock);
  EXPECT_EQ(d.playerSkins.currentId, "SkinRed");
  EXPECT_FALSE(d.vibrationEnabled);
  // Too large for a double, whose neighbouring values are 128 apart at this size; the exact match
  // shows that the number stays an integer all the way through.
  EXPECT_EQ(d.lastIdleGetTime, 638412345678901234);
  ASSERT_EQ(d.achievements.states.size(), 2u);
  EXPECT_EQ(d.achievements.states[1].id, "coins_1000");
  EXPECT_EQ(d.achievements.states[1].progress, 640);
  EXPECT_EQ(g.updates, 0);  // loading a good file writes nothing
  g.c->SaveData();
  ASSERT_TRUE(g.c->Flush());
  EXPECT_EQ(Get(save), played);
  EXPECT_EQ(log.Count(eng::LogType::Error) + log.Count(eng::LogType::Warning), 0);

  // New entries go after the old ones, in the order they were first added.
  d.inventory.AddReward(SavedDataTU(SavedDataTUCategory::UPGRADE, "boost", 1));
  // CURRENCY already has an entry, so its count grows in place, 12345 + 5 = 12350 at index 0,
  // while the new boost entry is appended with 1 as the sixth value.
  d.inventory.AddReward(SavedDataTUType::CURRENCY, 5);
  g.c->SaveData();
  ASSERT_TRUE(g.c->Flush());
  EXPECT_NE(Get(save).find(R"({"type":20,"id":"income"},{"type":20,"id":"boost"}],"values":[12350,3,4,2,0,1]})"),
            std::string::npos);
  // The backup is the file as it stood before the latest write. The first save rewrote the
  // fixture's own text, so that text is what the second save moved aside.
  EXPECT_EQ(Get(save.string() + ".bak"), played);
}

// An absent member is not an error: it keeps its default silently. A member that is present but
// malformed is logged instead, as the bad-member test below shows.
TEST_F(SavedDataTest, MembersMissingFromAnOlderFileTakeFreshValues) {
  Put(save, Fixture("older_version.json"));
  Game g(dir.path());
  const SavedData& d = g.c->SavedData();
  EXPECT_EQ(d.inventory.GetCount(SavedDataTUType::CURRENCY), 70);
  EXPECT_EQ(d.bestScoreDist, 12);
  EXPECT_EQ(d.playerRank, 5000);
  EXPECT_TRUE(d.achievements.states.empty());
  EXPECT_TRUE(d.musicEnabled);
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
}

// When the file as a whole cannot be used, its text is preserved under a numbered name, a fresh
// record takes its place and is saved at once, so the counter shows one update.
TEST_F(SavedDataTest, AnUnreadableFileIsKeptAsideBeforeAFreshRecordIsWritten) {
  struct Case {
    const char* what;
    std::string text;
    const char* error;
  };
  // The cases fail at different stages: parsing, the type of the top-level value, and the size
  // limit. In the last one the id alone has kMaxFileBytes characters, so the text around it pushes
  // the file over the limit although it is valid JSON.
  const Case cases[] = {
      {"not JSON", R"({"inventory":{"keys":[)", "not JSON"},
      {"empty file", "", "not JSON"},
      {"not an object", "[1,2]", "expected a JSON object, found array"},
      {"larger than the limit, though valid",
       R"({"playerSkins":{"currentId":")" + std::string(PersitantDataUtils::kMaxFileBytes, 'x') + R"("}})",
       "bytes, more than the 1048576 allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::testing::TempDir d;
    const fs::path file = d.path() / "save.json";
    Put(file, c.text);
    // Occupies the first number, so the controller has to move on to corrupt-2 and leave the
    // earlier copy untouched.
    Put(file.string() + ".corrupt-1", "an earlier one");
    log.Clear();
    Game g(d.path());
    EXPECT_EQ(g.c->SavedData().playerRank, 5000);
    EXPECT_EQ(g.updates, 1);
    EXPECT_TRUE(log.Contains(c.error)) << c.error;
    EXPECT_TRUE(log.Contains("Unreadable saved data kept as " + file.string() + ".corrupt-2"));
    EXPECT_EQ(Get(file.string() + ".corrupt-1"), "an earlier one");
    EXPECT_EQ(Get(file.string() + ".corrupt-2"), c.text);
    ASSERT_TRUE(g.c->Flush());
    EXPECT_EQ(Get(file), kFresh);
  }
}

// Damage is contained per top-level member, and per entry inside the inventory. Each case spoils
// one spot of the played game, loads it, and compares the whole record, so a loss anywhere else
// fails the case too.
TEST_F(SavedDataTest, ABadMemberLosesOnlyItself) {
  using Json = nlohmann::json;
  const Json played = Json::parse(Fixture("played_game.json"));
  const Json fresh = Json::parse(kFresh);
  // Removes the same index from both arrays, since dropping only the key or only the count would
  // shift every later pair.
  auto without = [&](size_t entry) {
    Json inv = played["inventory"];
    inv["keys"].erase(entry);
    inv["values"].erase(entry);
    return inv;
  };
  // Both functions edit their own copy of the played game: spoil makes the file to load, expect
  // makes the record that must come out of it.
  struct Case {
    const char* what;
    std::function<void(Json&)> spoil;
    std::function<void(Json&)> expect;  // applied to the played game: what the load must give
    const char* logged;
  };
  // Three outcomes are covered. An unreadable value resets its whole top-level member: one bad
  // flag in the second skin resets all of playerSkins. A bad inventory key or count drops just
  // that pair, but arrays of unequal length reset the inventory, as the pairing is lost. A
  // readable value outside its range is clamped, so rank -40 becomes 1, whereas 2^40 does not fit
  // in 32 bits, counts as unreadable and gives the default 5000.
  const Case cases[] = {
      {"a string for a number", [](Json& j) { j["playerRank"] = "high"; },
       [&](Json& j) { j["playerRank"] = fresh["playerRank"]; }, "/playerRank: expected an integer, found string"},
      {"1e30 for a count", [](Json& j) { j["bestScoreDist"] = 1e30; }, [](Json& j) { j["bestScoreDist"] = 0; },
       "/bestScoreDist: 1e+30 is out of range"},
      {"a string for a flag", [](Json& j) { j["vibrationEnabled"] = "no"; },
       [](Json& j) { j["vibrationEnabled"] = true; }, "/vibrationEnabled: expected a boolean"},
      {"a number for a record", [](Json& j) { j["tutoData"] = 5; }, [&](Json& j) { j["tutoData"] = fresh["tutoData"]; },
       "/tutoData: expected an object"},
      {"a bad field deep in a record", [](Json& j) { j["playerSkins"]["customizablesList"][1]["unlocked"] = "y"; },
       [&](Json& j) { j["playerSkins"] = fresh["playerSkins"]; },
       "/playerSkins/customizablesList/1/unlocked: expected a boolean"},
      {"a number for the achievement progress", [](Json& j) { j["achievements"]["states"] = 5; },
       [&](Json& j) { j["achievements"] = fresh["achievements"]; }, "/achievements/states: expected an array"},
      {"a bad list element", [](Json& j) { j["levelsData"][0]["score"] = "x"; },
       [&](Json& j) { j["levelsData"] = fresh["levelsData"]; }, "/levelsData/0/score: expected an integer"},
      {"a bad inventory count", [](Json& j) { j["inventory"]["values"][2] = "four"; },
       [&](Json& j) { j["inventory"] = without(2); }, "/inventory/values/2: expected an integer"},
      {"a bad inventory key", [](Json& j) { j["inventory"]["keys"][0]["type"] = "coins"; },
       [&](Json& j) { j["inventory"] = without(0); }, "/inventory/keys/0/type: expected an integer"},
      {"keys and values differ", [](Json& j) { j["inventory"]["values"].erase(4); },
       [&](Json& j) { j["inventory"] = fresh["inventory"]; },
       "/inventory: there are 5 keys and 4 values after deserialization. Make sure that both key and value types "
       "are serializable."},
      // Read fine, but outside what the game can hold: brought back into the domain.
      {"negative coins", [](Json& j) { j["inventory"]["values"][0] = -5; },
       [](Json& j) { j["inventory"]["values"][0] = 0; }, "/inventory/values/0: -5 is outside 0..9223372036854775807"},
      {"a level below the first", [](Json& j) { j["inventory"]["values"][1] = -5; },
       [](Json& j) { j["inventory"]["values"][1] = 0; }, "/inventory/values/1 (level index): -5 is outside 0..999999"},
      {"a huge level", [](Json& j) { j["inventory"]["values"][1] = INT64_MAX; },
       [](Json& j) { j["inventory"]["values"][1] = SavedData::kMaxLevelIdx; }, "(level index): 9223372036854775807"},
      {"a huge upgrade level", [](Json& j) { j["inventory"]["values"][2] = int64_t{1} << 40; },
       [](Json& j) { j["inventory"]["values"][2] = SavedData::kMaxUpgradeLevel; }, "(upgrade \"maxSpeed\")"},
      {"rank 0", [](Json& j) { j["playerRank"] = 0; }, [](Json& j) { j["playerRank"] = 1; },
       "/playerRank: 0 is outside 1..1000000"},
      {"a negative rank", [](Json& j) { j["playerRank"] = -40; }, [](Json& j) { j["playerRank"] = 1; },
       "/playerRank: -40 is outside 1..1000000"},
      {"an absurd rank", [](Json& j) { j["playerRank"] = INT32_MAX; },
       [](Json& j) { j["playerRank"] = SavedData::kMaxPlayerRank; }, "/playerRank: 2147483647 is outside 1..1000000"},
      {"a rank past 32 bits", [](Json& j) { j["playerRank"] = int64_t{1} << 40; },
       [&](Json& j) { j["playerRank"] = fresh["playerRank"]; }, "/playerRank: 1099511627776 is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::testing::TempDir d;
    const fs::path file = d.path() / "save.json";
    Json bad = played;
    c.spoil(bad);
    Json expected = played;
    c.expect(expected);
    Put(file, bad.dump());
    log.Clear();
    Game g(d.path());
    // Compared as parsed JSON because Json::dump sorts object members by name, so the texts can
    // differ in order while holding equal data.
    EXPECT_EQ(Json::parse(PersitantDataUtils::Serialize(g.c->SavedData())), expected);
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    // That message belongs to files rejected as a whole; here the rest of the record must survive.
    EXPECT_FALSE(log.Contains("Saved data is unreadable"));
    // The file as it was is kept; the repaired record replaces it.
    EXPECT_EQ(Get(file.string() + ".corrupt-1"), bad.dump());
    ASSERT_TRUE(g.c->Flush());
    EXPECT_EQ(Json::parse(Get(file)), expected);
  }
}

// Both ways of losing the main file must lead to the backup, which is one save behind: coins
// return as 10, not 30.
TEST_F(SavedDataTest, TheBackupIsLoadedWhenTheFileIsUnreadableOrGone) {
  for (const bool gone : {false, true}) {
    SCOPED_TRACE(gone ? "file gone" : "file unreadable");
    eng::testing::TempDir d;
    const fs::path file = d.path() / "save.json";
    {
      Game g(d.path());
      g.c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 10);
      g.c->SaveData();
      ASSERT_TRUE(g.c->Flush());
      // Brings the count to 30. This save is not flushed, so only the end of the scope gets it
      // written, moving the file with 10 to the backup.
      g.c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 20);
      g.c->SaveData();
    }  // destruction waits for the file
    // The brackets make the search match a one-entry values array and not the same digits
    // elsewhere in the file.
    EXPECT_NE(Get(file).find("[30]"), std::string::npos);
    EXPECT_NE(Get(file.string() + ".bak").find("[10]"), std::string::npos);
    if (gone)
      fs::remove(file);
    else
      Put(file, "{\"inventory\":");
    log.Clear();
    Game g(d.path());
    EXPECT_EQ(g.c->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 10);
    EXPECT_TRUE(log.Contains("Saved data loaded from the backup " + file.string() + ".bak"));
    // A copy is set aside only if there was a file to keep; a missing one leaves nothing to
    // preserve.
    EXPECT_EQ(fs::exists(file.string() + ".corrupt-1"), !gone);
    // Loading from the backup also restores the main file, without a SaveData call from the test.
    ASSERT_TRUE(g.c->Flush());
    EXPECT_NE(Get(file).find("[10]"), std::string::npos);
  }
}

// The reset saves by itself, and the record it discards remains available as the backup.
TEST_F(SavedDataTest, ResetReplacesTheRecordAndWritesItOnce) {
  Put(save, Fixture("played_game.json"));
  Game g(dir.path());
  const SavedData* before = &g.c->SavedData();
  g.c->ResetData();
  EXPECT_EQ(g.updates, 1);
  // ResetData installs another object, so a reference or pointer obtained earlier no longer refers
  // to the current record; call SavedData() again afterwards.
  EXPECT_NE(&g.c->SavedData(), before);
  EXPECT_EQ(g.c->SavedData().inventory.Count(), 0u);
  ASSERT_TRUE(g.c->Flush());
  EXPECT_EQ(Get(save), kFresh);
  EXPECT_EQ(Get(save.string() + ".bak"), Fixture("played_game.json"));
}

// SaveData notifies listeners at once but leaves the file for the end of the frame, so many saves
// in one frame cost one write.
TEST_F(SavedDataTest, TheSavesOfAFrameAreWrittenOnceAtItsEnd) {
  Game g(dir.path());
  g.c->SavedData();
  ASSERT_TRUE(g.c->Flush());
  EXPECT_EQ(g.c->fileWrites(), 1);
  // Discards the update raised by creating the fresh record, so that the count below covers the
  // loop only.
  g.updates = 0;
  for (int i = 0; i < 50; ++i) {
    g.c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 1);
    g.c->SaveData();
  }
  EXPECT_EQ(g.updates, 50);  // displays refresh at every save
  g.world->Tick(1.0f / 60.0f);
  ASSERT_TRUE(g.c->Flush());
  // One write for the fresh record and one for all fifty saves together.
  EXPECT_EQ(g.c->fileWrites(), 2);
  EXPECT_NE(Get(save).find("[50]"), std::string::npos);

  // NeedSave waits for the end of the frame.
  g.c->SavedData().playerRank = 12;
  // Only sets a flag: the listeners, too, wait for the Tick, which performs the save and clears
  // needSave.
  g.c->NeedSave();
  EXPECT_EQ(g.updates, 50);
  g.world->Tick(1.0f / 60.0f);
  EXPECT_EQ(g.updates, 51);
  EXPECT_FALSE(g.c->needSave);
  ASSERT_TRUE(g.c->Flush());
  EXPECT_NE(Get(save).find(R"("playerRank":12)"), std::string::npos);
}

// The first Tick and the Flush get the initial write out of the way, so the counter sees ten
// frames with nothing to save.
TEST_F(SavedDataTest, AFrameWithoutChangesCostsNoAllocation) {
  Game g(dir.path());
  g.c->SavedData();
  g.world->Tick(1.0f / 60.0f);
  ASSERT_TRUE(g.c->Flush());
  eng::testing::AllocationCounter count;
  for (int i = 0; i < 10; ++i) g.world->Tick(1.0f / 60.0f);
  EXPECT_EQ(count.allocations(), 0);
}

TEST_F(SavedDataTest, PauseFocusLossAndQuitWaitForTheFile) {
  Game g(dir.path());
  g.c->SavedData();
  int rank = 100;
  // Each call uses a new rank, 101, 102, then 103, so text left by an earlier call cannot satisfy
  // the search. The file is read right after the notification, which must therefore block until
  // the write is done.
  auto changeThen = [&](auto notify) {
    g.c->SavedData().playerRank = ++rank;
    g.c->SaveData();
    notify();
    // No frame has ended and nobody flushed: the notification did.
    EXPECT_NE(Get(save).find("\"playerRank\":" + std::to_string(rank)), std::string::npos);
  };
  changeThen([&] { g.world->NotifyPause(true); });
  changeThen([&] { g.world->NotifyFocus(false); });
  changeThen([&] { g.world->NotifyQuit(); });
}

TEST_F(SavedDataTest, AFailingListenerIsLoggedAndTheSaveGoesOn) {
  Game g(dir.path());
  g.c->SavedData();
  // Added after the first load, so the exception is first thrown by the explicit SaveData below.
  // It must neither reach the caller nor stop the write.
  g.c->onStoredPlayerDataUpdated.Add([] { throw std::runtime_error("display gone"); });
  g.c->SavedData().bestScoreDist = 77;
  g.c->SaveData();
  EXPECT_TRUE(log.Contains("display gone"));
  ASSERT_TRUE(g.c->Flush());
  EXPECT_NE(Get(save).find(R"("bestScoreDist":77)"), std::string::npos);
}

}  // namespace
