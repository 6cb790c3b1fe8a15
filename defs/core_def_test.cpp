/*
 * Checks how level indices map to records, how definitions load from JSON, and how gameplay
 * components find their definition. The index tests build the lists in memory and tell records
 * apart by a tag kept in seedForce. The loading tests write files to a temporary directory, call
 * RegisterDefs, open a World on that directory and then load by path without the extension. Error
 * cases read the messages through a LogCapture, which still receives them while stderr output is
 * off.
 */
#include "defs/core_def.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "defs/core_behaviour.h"
#include "defs/core_def_provider.h"
#include "defs/register_defs.h"
#include "engine/core/core.h"
#include "engine/serial/resources.h"
#include "engine/testing/temp_dir.h"

namespace {

LevelDef Level(int count, int seedForce = 0) {
  LevelDef l;
  l.levelCount = count;
  l.seedForce = seedForce;  // used as a tag to tell records apart
  return l;
}

// The fixture owns the progression, and def only refers to it. Tests may fill the lists after
// construction because GetLevel reads them afresh on each call.
struct Fixture {
  std::unique_ptr<ProgressionDef> prog = std::make_unique<ProgressionDef>();
  CoreDef def;
  Fixture() { def.SetProgression(prog.get()); }
  int Tag(int64_t index) {
    const LevelDef* l = def.GetLevel(index);
    // Null becomes -1, so tags must not be negative or a missing record would look like a found
    // one.
    return l ? l->seedForce : -1;
  }
};

// These defaults matter beyond construction: a field left out of a JSON file keeps its value from
// here, as the loading test below relies on.
TEST(CoreDefTest, NewRecordsStartWithTheirDefaults) {
  CoreDef def;
  EXPECT_FLOAT_EQ(def.sectionEndingDuration, 0.5f);
  EXPECT_FLOAT_EQ(def.sectionTransitionDuration, 1.0f);
  EXPECT_FLOAT_EQ(def.maxReviveDuration, 5.0f);
  EXPECT_FALSE(def.showHumanHand);
  EXPECT_FALSE(def.showVideoMask);
  EXPECT_EQ(def.GetProgression(), nullptr);
  EXPECT_FLOAT_EQ(def.player.perfectAngleThreshold, -1.0f);
  EXPECT_FLOAT_EQ(def.player.loseAngleThreshold, 8.0f);
  EXPECT_EQ(def.currencies.currencyMultiplier, 0);

  ProgressionDef prog;
  EXPECT_TRUE(prog.replaySameLevelsAfterGameOver);
  EXPECT_FALSE(prog.removePreviousSectionsForNextGame);
  EXPECT_TRUE(prog.levels.empty());
  EXPECT_TRUE(prog.levelsLoopEnd.empty());
  EXPECT_EQ(prog.sectionDirs, std::vector<std::string>{"Assets/Prefabs/Sections"});

  LevelDef level;
  EXPECT_EQ(level.chunckNbr, 50);
  EXPECT_EQ(level.levelCount, 0);
  EXPECT_FALSE(level.useSeedForce);
  EXPECT_EQ(DifficultyPoolElem{}.weight, 1);
  EXPECT_EQ(DifficultyPoolElem{}.element, 0);
}

TEST(CoreDefTest, GetLevelWalksLevelsThenRepeatsTheLoopList) {
  Fixture f;
  // levels = [A with 3, B with 2], loop = [C with 2, D with 1]
  f.prog->levels = {Level(3, 'A'), Level(2, 'B')};
  f.prog->levelsLoopEnd = {Level(2, 'C'), Level(1, 'D')};
  // The character at each position is the tag expected for that index. A covers 0 to 2 and B
  // covers 3 to 4; from 5 on the loop list repeats every three. Index 8, for example, gives (8 -
  // 5) % 3 = 0, which is C again.
  const char expected[] = "AAABBCCDCCDCCD";
  for (int i = 0; expected[i]; ++i) EXPECT_EQ(f.Tag(i), expected[i]) << "index " << i;
  // Far beyond: (1000000000003 - 5) % 3 == 2 → D
  EXPECT_EQ(f.Tag(1000000000003LL), 'D');
}

TEST(CoreDefTest, GetLevelWithUnitCountsIndexesTheListDirectly) {
  Fixture f;
  for (int i = 0; i < 5; ++i) f.prog->levels.push_back(Level(1, i));
  f.prog->levelsLoopEnd = {Level(1, 100)};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.Tag(i), i);
  EXPECT_EQ(f.Tag(5), 100);  // sum: the first loop record
  // 50 - 5 = 45, and 45 % 1 = 0, so a loop list covering a single index answers for everything
  // beyond `levels`.
  EXPECT_EQ(f.Tag(50), 100);
}

TEST(CoreDefTest, GetLevelSkipsEmptyRecordsAndFallsBackToTheFirst) {
  Fixture f;
  f.prog->levels = {Level(0, 1), Level(2, 2)};
  f.prog->levelsLoopEnd = {Level(0, 3), Level(0, 4)};
  // The first record has a count of 0 and covers no index, so the second one starts at 0 and
  // covers 0 and 1.
  EXPECT_EQ(f.Tag(0), 2);
  EXPECT_EQ(f.Tag(1), 2);
  // Loop list covering nothing: the index is only reduced and nothing matches: first record.
  EXPECT_EQ(f.Tag(2), 3);
  // Index 7 is reduced to 5 by the sum of `levels`, then left alone because the loop counts add up
  // to 0.
  EXPECT_EQ(f.Tag(7), 3);
}

TEST(CoreDefTest, GetLevelReportsAMissingList) {
  eng::World world;
  eng::LogCapture log;
  eng::Debug::SetStderrEnabled(false);
  Fixture f;
  f.def.set_name("core");
  EXPECT_EQ(f.def.GetLevel(0), nullptr);  // both lists empty: index 0 is past the end of levels
  EXPECT_TRUE(log.Contains("levelsLoopEnd is empty"));
  log.Clear();
  f.prog->levels = {Level(2, 1)};
  EXPECT_EQ(f.Tag(1), 1);
  // `levels` covers only 0 and 1. Index 2 belongs to the loop list, and when that is empty the
  // lookup fails instead of starting `levels` again.
  EXPECT_EQ(f.def.GetLevel(2), nullptr);
  EXPECT_TRUE(log.Contains("levelsLoopEnd is empty"));
  CoreDef noProg;
  EXPECT_EQ(noProg.GetLevel(0), nullptr);
  EXPECT_TRUE(log.Contains("has no progression"));
  // The switch is set through a static call, so it is turned back on for the tests that run
  // afterwards.
  eng::Debug::SetStderrEnabled(true);
}

eng::WorldConfig ContentAt(const eng::testing::TempDir& tmp) {
  eng::WorldConfig cfg;
  cfg.contentDir = tmp.str();
  return cfg;
}

// Parent directories come first because an ofstream does not create them. The stream is a
// temporary, so the file is flushed and closed before the function returns and can be loaded at
// once.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

TEST(CoreDefTest, LoadsFromJsonWithNestedRecordsAndReferences) {
  eng::testing::TempDir tmp;
  RegisterDefs();
  WriteFile(tmp.path() / "templates/player.json", R"({"name": "Player"})");
  WriteFile(tmp.path() / "templates/section.json", R"({"name": "Section"})");
  // Some fields are left out on purpose: chunckNbr and the second pool element's weight must come
  // back as 50 and 1. References are written as content paths without the .json extension.
  WriteFile(tmp.path() / "defs/progression.json", R"({
    "type": "ProgressionDef",
    "replaySameLevelsAfterGameOver": false,
    "levels": [ {"levelCount": 2, "sectionCount": 4, "useSeedForce": true, "seedForce": 77,
                 "randomDiffPool": [ {"element": 1, "weight": 3}, {"element": 2} ],
                 "forcedSections": ["templates/section"]} ],
    "levelsLoopEnd": [ {"levelCount": 1, "sectionCount": 3} ],
    "sections": ["templates/section"]
  })");
  // perfectAngleThreshold and sectionTransitionDuration are missing here to show that a partly
  // filled record keeps its other defaults. The empty objects in teams still count as two records.
  WriteFile(tmp.path() / "defs/core.json", R"({
    "type": "CoreDef",
    "player": {"prefab": "templates/player", "loseAngleThreshold": 10},
    "teams": [ {}, {} ],
    "groundDef": {"pisteWidth": 12, "subdivisionsCount": 30, "goodColor": "#00FF00",
                  "borderCurveLeft": [[0, 0], [1, 2]]},
    "sectionEndingDuration": 0.25,
    "currencies": {"currencyMultiplier": 3},
    "progression": "defs/progression",
    "showHumanHand": true
  })");
  eng::World world(ContentAt(tmp));
  eng::LogCapture log;
  CoreDef* def = eng::Resources::Load<CoreDef>("defs/core");
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
  ASSERT_NE(def->player.prefab.get(), nullptr);
  EXPECT_EQ(def->player.prefab->name(), "Player");
  EXPECT_FLOAT_EQ(def->player.perfectAngleThreshold, -1.0f);  // kept default
  EXPECT_FLOAT_EQ(def->player.loseAngleThreshold, 10.0f);
  EXPECT_EQ(def->teams.size(), 2u);
  EXPECT_FLOAT_EQ(def->groundDef.pisteWidth, 12.0f);
  EXPECT_EQ(def->groundDef.subdivisionsCount, 30);
  EXPECT_EQ(def->groundDef.goodColor, eng::Color(0, 1, 0, 1));
  // The curve's pairs are time and value, so the key [1, 2] gives 2 at time 1.
  EXPECT_FLOAT_EQ(def->groundDef.borderCurveLeft.Evaluate(1.0f), 2.0f);
  EXPECT_FLOAT_EQ(def->sectionEndingDuration, 0.25f);
  EXPECT_FLOAT_EQ(def->sectionTransitionDuration, 1.0f);
  EXPECT_EQ(def->currencies.currencyMultiplier, 3);
  EXPECT_TRUE(def->showHumanHand);
  ProgressionDef* prog = def->GetProgression();
  ASSERT_NE(prog, nullptr);
  EXPECT_FALSE(prog->replaySameLevelsAfterGameOver);
  EXPECT_EQ(prog->sectionDirs.size(), 1u);
  ASSERT_EQ(prog->levels.size(), 1u);
  const LevelDef& l = prog->levels[0];
  EXPECT_EQ(l.chunckNbr, 50);
  EXPECT_TRUE(l.useSeedForce);
  EXPECT_EQ(l.seedForce, 77);
  ASSERT_EQ(l.randomDiffPool.size(), 2u);
  EXPECT_EQ(l.randomDiffPool[0].weight, 3);
  EXPECT_EQ(l.randomDiffPool[1].element, 2);
  EXPECT_EQ(l.randomDiffPool[1].weight, 1);
  ASSERT_EQ(l.forcedSections.size(), 1u);
  EXPECT_EQ(l.forcedSections[0]->name(), "Section");
  // Addresses are compared because GetLevel returns a pointer into the progression's own vector,
  // not a copy; changing that vector can leave the pointer dangling. The first record covers 0 and
  // 1, so index 2 moves to the loop list.
  EXPECT_EQ(def->GetLevel(1), &prog->levels[0]);
  EXPECT_EQ(def->GetLevel(2), &prog->levelsLoopEnd[0]);
}

// A value of the wrong type is logged with its JSON path and leaves the default in place.
// maxReviveDuration comes after it in the file and must still be read.
TEST(CoreDefTest, AWrongFieldIsReportedAndTheRestLoads) {
  eng::testing::TempDir tmp;
  RegisterDefs();
  WriteFile(tmp.path() / "defs/core.json",
            R"({"type": "CoreDef", "sectionEndingDuration": "long", "maxReviveDuration": 2})");
  eng::World world(ContentAt(tmp));
  eng::LogCapture log;
  eng::Debug::SetStderrEnabled(false);
  CoreDef* def = eng::Resources::Load<CoreDef>("defs/core");
  eng::Debug::SetStderrEnabled(true);
  ASSERT_NE(def, nullptr);
  EXPECT_TRUE(log.Contains("/sectionEndingDuration"));
  EXPECT_FLOAT_EQ(def->sectionEndingDuration, 0.5f);
  EXPECT_FLOAT_EQ(def->maxReviveDuration, 2.0f);
}

// Makes the protected lookup callable from the tests. The return type needs the leading :: because
// the inherited member function hides the class name.
struct Reader : CoreBehaviour {
  ::CoreDef* Get() { return CoreDef(); }
};

// Root provides a and Mid provides b, with the reader on Leaf below both. The search goes upwards
// and stops at the first provider, so b wins.
TEST(CoreBehaviourTest, FindsTheNearestProviderAndCachesIt) {
  eng::World world;
  CoreDef a, b;
  auto* root = eng::GameObject::Create("Root");
  root->AddComponent<CoreDefProvider>()->coreDef = &a;
  auto* mid = eng::GameObject::Create("Mid", &root->transform());
  auto* provider = mid->AddComponent<CoreDefProvider>();
  provider->coreDef = &b;
  auto* leaf = eng::GameObject::Create("Leaf", &mid->transform());
  auto* reader = leaf->AddComponent<Reader>();
  EXPECT_EQ(reader->Get(), &b);
  provider->coreDef = &a;  // the cached reference stays
  // Only the first call searches. A provider changed later has no effect on a component that has
  // already read its definition.
  EXPECT_EQ(reader->Get(), &b);
  auto* own = root->AddComponent<Reader>();
  EXPECT_EQ(own->Get(), &a);  // the object's own provider counts
}

TEST(CoreBehaviourTest, WithoutAProviderTheLookupThrows) {
  eng::World world;
  auto* go = eng::GameObject::Create("Loner");
  auto* reader = go->AddComponent<Reader>();
  try {
    reader->Get();
    FAIL() << "expected an exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "Object Loner is a CoreBehaviour but not a child of a CoreDefProvider and cannot get a CoreDef "
                 "reference");
  }
  go->AddComponent<CoreDefProvider>();  // a provider with no definition
  // A provider is now found but its coreDef is null, so the lookup reaches its second throw rather
  // than returning null.
  EXPECT_THROW(reader->Get(), std::runtime_error);
}

}  // namespace

// Counts outside their range are moved to the nearest bound, and numbers that are not finite are
// refused. Both are logged with the file and the field, and neither stops the rest from loading.
TEST(CoreDefTest, CountsOutOfBoundsAndNonFiniteNumbersAreErrorsNamingFileAndField) {
  eng::testing::TempDir tmp;
  RegisterDefs();
  // Full paths are kept as strings because the expected messages begin with the file's path.
  const std::string prog = (tmp.path() / "defs/progression.json").string();
  const std::string node = (tmp.path() / "templates/section.json").string();
  WriteFile(prog, R"({
    "type": "ProgressionDef",
    "levels": [ {"levelCount": 1, "sectionCount": 0}, {"levelCount": 0, "sectionCount": -3},
                {"levelCount": 1, "sectionCount": 100000}, {"levelCount": 2, "sectionCount": 5} ],
    "levelsLoopEnd": [ {"levelCount": 1, "sectionCount": 3, "seedForce": "Infinity"} ]
  })");
  WriteFile(node, R"({"name": "Section", "transform": {"position": [0, "NaN", 0], "scale": ["-Infinity", 1, 1]}})");
  WriteFile(tmp.path() / "defs/empty.json", R"({"type": "ProgressionDef", "levels": []})");
  eng::World world(ContentAt(tmp));
  eng::LogCapture log;
  ProgressionDef* p = eng::Resources::Load<ProgressionDef>("defs/progression");
  ASSERT_NE(p, nullptr) << "the rest of the file still loads";
  // One case per entry of `levels`, in the same order. An empty logged text marks the valid
  // record, whose counts must come through unchanged.
  struct Case {
    std::string logged;
    int32_t sections, levels;  // what the level holds once loaded
  } cases[] = {
      {prog + ": /levels/0/sectionCount: 0 is outside 1..100, 1 is used", 1, 1},
      {prog + ": /levels/1/sectionCount: -3 is outside 1..100, 1 is used", 1, 1},
      {prog + ": /levels/2/sectionCount: 100000 is outside 1..100, 100 is used", 100, 1},
      {"", 5, 2},
  };
  ASSERT_EQ(p->levels.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    if (!cases[i].logged.empty()) {
      EXPECT_TRUE(log.Contains(cases[i].logged)) << cases[i].logged;
    }
    EXPECT_EQ(p->levels[i].sectionCount, cases[i].sections);
    EXPECT_EQ(p->levels[i].levelCount, cases[i].levels);
  }
  EXPECT_TRUE(log.Contains(prog + ": /levels/1/levelCount: 0 is outside 1..1000000"));
  EXPECT_TRUE(log.Contains(prog + ": /levelsLoopEnd/0/seedForce: expected an integer"));
  // Three section counts, one level count and one seedForce make five. The exact total also shows
  // that the valid fields raised no error.
  EXPECT_EQ(log.Count(eng::LogType::Error), 5);

  log.Clear();
  eng::GameObject* section = eng::Resources::LoadTemplate("templates/section");
  ASSERT_NE(section, nullptr);
  // The path ends with the component's position in the array, so 1 is the second number of the
  // position and 0 the first of the scale.
  EXPECT_TRUE(log.Contains(node + ": /transform/position/1: expected a finite number, found \"NaN\""));
  EXPECT_TRUE(log.Contains(node + ": /transform/scale/0: expected a finite number, found \"-Infinity\""));
  EXPECT_EQ(section->transform().localPosition(), eng::Vector3(0)) << "the bad number keeps its default";
  EXPECT_EQ(section->transform().localScale(), eng::Vector3(1));

  log.Clear();
  // The asset is returned even though its list is empty, so a non-null result does not promise a
  // level. GetLevel therefore has to cope with empty lists itself.
  ASSERT_NE(eng::Resources::Load<ProgressionDef>("defs/empty"), nullptr);
  EXPECT_TRUE(log.Contains("empty.json: /levels: no level: the list must hold at least one"));
}
