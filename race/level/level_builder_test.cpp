// Level building on code-made sections (rules and edge cases) and on the shipped content.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "defs/core_def_provider.h"
#include "engine/core/core.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "race/level/standalone_level.h"
#include "toolkit/pooling/pools_manager.h"
#include "track/level_builder/build_info.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/level_generator.h"
#include "track/level_builder/piste_centre_line.h"
#include "track/level_builder/static_decor.h"
#include "track/sections/optional_element.h"
#include "track/sections/zone_obstacle.h"

namespace {

using Ovix::MoxaToolkit::SeededRandom;
using Templates = LevelGenerator::Templates;

std::string ContentDir() {
  const char* src = std::getenv("DS_SOURCE_DIR");
  return src ? std::string(src) + "/content" : std::string();
}

// Sections made in code: a root with Section and BuildInfo, its end marker at (x, dy, length)
// turned by yaw, and one intersection volume of radius 5 in its middle.
class Sections : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Debug::SetStderrEnabled(false);
    def->SetProgression(prog.get());
    auto* game = eng::GameObject::Create("Game");
    game->AddComponent<CoreDefProvider>()->coreDef = def.get();
    builder = eng::GameObject::Create("Builder", &game->transform())->AddComponent<LevelBuilderMultipleSections>();
    dynamicCont = &eng::GameObject::Create("Dynamic", &game->transform())->transform();
  }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  eng::GameObject* Make(const std::string& name, int difficulty, float dy = -5, float length = 40, float endX = 0,
                        float yaw = 0, bool canMirror = true) {
    auto* t = eng::GameObject::CreateIn(world.assetScene(), name);
    t->AddComponent<Section>()->difficulty = difficulty;
    auto* end = eng::GameObject::Create("End", &t->transform());
    end->transform().SetLocalPositionAndRotation({endX, dy, length}, eng::Quat::Euler(0, yaw, 0));
    auto* info = t->AddComponent<BuildInfo>();
    info->endPosition = &end->transform();
    info->canMirror = canMirror;
    auto* vol = eng::GameObject::Create("Volume", &t->transform());
    vol->transform().set_localPosition({endX * 0.5f, dy * 0.5f, length * 0.5f});
    vol->transform().set_localScale({5, 40, 5});
    info->avoidIntersections.emplace_back(vol->AddComponent<SectionsBuilderAvoidIntersection>());
    return t;
  }
  // Gives a section made by Make a ground: one curve from its origin, heading +Z, to its end
  // marker, arriving along the marker's heading.
  eng::GameObject* Grounded(eng::GameObject* t) {
    const eng::Transform& end = *t->GetComponent<BuildInfo>()->endPosition;
    const eng::Vector3 e = end.localPosition();
    const eng::Vector3 along = end.localRotation() * eng::Vector3(0, 0, 1);
    const float third = glm::length(e) / 3.0f;
    auto* g = eng::GameObject::Create("Ground", &t->transform());
    auto* traj = g->AddComponent<Trajectory>();
    traj->points = {TrajectoryPoint{{0, 0, 0}, {0, 0, -third}, {0, e.y / 3, third}, 0},
                    TrajectoryPoint{e, e - along * third, e + along * third, 0}};
    t->GetComponent<Section>()->grounds.emplace_back(traj);
    return t;
  }
  std::vector<std::string> Names(const Templates& list) {
    std::vector<std::string> out;
    for (auto& t : list) out.push_back(t->name());
    return out;
  }
  void AddLevel(int sectionCount, std::vector<std::pair<int, int>> pool, std::vector<std::pair<int, int>> alt = {}) {
    LevelDef l;
    l.levelCount = 1;
    l.sectionCount = sectionCount;
    for (auto [d, w] : pool) l.randomDiffPool.push_back({{d, w}});
    for (auto [d, w] : alt) l.randomDiffPoolAlt.push_back({{d, w}});
    prog->levels.push_back(l);
  }

  eng::World world;
  eng::LogCapture log;
  std::unique_ptr<CoreDef> def = std::make_unique<CoreDef>();
  std::unique_ptr<ProgressionDef> prog = std::make_unique<ProgressionDef>();
  LevelBuilderMultipleSections* builder = nullptr;
  eng::Transform* dynamicCont = nullptr;
};

TEST_F(Sections, DrawsFollowTheCountsPoolsAndRefills) {
  prog->initialSection = Make("start", 0);
  prog->finalSection = Make("final", 0);
  prog->sections = {Make("a1", 1), Make("b1", 1), Make("c2", 2)};
  AddLevel(5, {{1, 1}}, {{2, 1}});  // sectionCount counts start and final: indices 1, 2, 3 drawn
  SeededRandom r(5);
  const Templates level = LevelGenerator::GenerateLevel(*def, 0, r, nullptr, nullptr);
  ASSERT_EQ(level.size(), 5u);
  EXPECT_EQ(level.front()->name(), "start");
  EXPECT_EQ(level.back()->name(), "final");
  EXPECT_EQ(SectionDifficulty(level[1].get()), 2);  // odd indices from the alternate pool
  EXPECT_EQ(SectionDifficulty(level[2].get()), 1);
  EXPECT_EQ(SectionDifficulty(level[3].get()), 2);
  // The only difficulty-2 template is used twice: its pool was refilled once, with a log line.
  EXPECT_EQ(log.CountContaining("No more section with diff 2"), 1);

  // The previous level's a1 is kept out until difficulty 1 runs out; the refill brings it back.
  AddLevel(4, {{1, 1}});
  const Templates avoid{prog->sections[0]};
  log.Clear();
  SeededRandom r2(9);
  const auto names = Names(LevelGenerator::GenerateLevel(*def, 1, r2, nullptr, &avoid));
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[1], "b1");
  EXPECT_EQ(log.CountContaining("No more section with diff 1"), 1);

  // A difficulty no template has: a warning, any template.
  AddLevel(3, {{7, 1}});
  SeededRandom r3(1);
  EXPECT_EQ(LevelGenerator::GenerateLevel(*def, 2, r3, nullptr, nullptr).size(), 3u);
  EXPECT_TRUE(
      log.Contains("No section with difficulty 7 found, referenced in level 2. Will use random other difficulty"));
}

TEST_F(Sections, ForcedSectionsDrawNothingAndDebugForcingLastsOneGeneration) {
  prog->sections = {Make("a", 1), Make("b", 1)};
  AddLevel(4, {{1, 1}});
  prog->levels[0].forcedSections = {prog->sections[1], prog->sections[1]};
  SeededRandom r(3), untouched(3);
  EXPECT_EQ(Names(LevelGenerator::GenerateLevel(*def, 0, r, nullptr, nullptr)), (std::vector<std::string>{"b", "b"}));
  EXPECT_EQ(r.Next(), untouched.Next());  // no draw was made

  prog->levels[0].forcedSections.clear();
  builder->TestSection(*prog->sections[0]->GetComponent<Section>(), 3);
  SeededRandom level(1);
  builder->GenerateLevel(0, dynamicCont, level);
  EXPECT_EQ(Names(builder->currentLevelPrefabs), (std::vector<std::string>{"a", "a", "a"}));
  EXPECT_TRUE(builder->debugForcedLevel.empty());
}

TEST_F(Sections, PlacementChainsMirrorsAndLiftsTheLevel) {
  prog->initialSection = Make("s0", 0, -10, 40, 0, 0, false);
  prog->sections = {Make("s1", 1, -15, 40, 0, 0, false)};
  prog->finalSection = Make("s2", 0, -15, 40, 0, 0, false);
  AddLevel(3, {{1, 1}});
  SeededRandom r(1);
  builder->GenerateLevel(0, dynamicCont, r);
  ASSERT_EQ(builder->sectionInstances.size(), 3u);
  // Ends at -10, -25 and -40: the root goes up 40, so the lowest end sits at 0.
  EXPECT_FLOAT_EQ(builder->root()->position().y, 40.0f);
  EXPECT_NEAR(builder->GetEndPosition().y, 0.0f, 1e-4f);
  EXPECT_NEAR(builder->sectionInstances[2]->transform().position().z, 80.0f, 1e-4f);
  EXPECT_EQ(builder->root()->Find("CombinedMesh")->gameObject().layer(), eng::LayerMask::NameToLayer("ground"));
  EXPECT_FALSE(builder->NextSection() && builder->NextSection() && builder->NextSection());
  EXPECT_EQ(builder->CurrentSectionIndex, 2);  // unchanged by the refused step
  // Nothing below: the point comes back unchanged.
  EXPECT_EQ(builder->GetPositionGround({0, 500, 0}), eng::Vector3(0, 500, 0));
}

TEST_F(Sections, AMirroredTurnThatCrossesStaysUnmirroredOrTheAttemptFails) {
  // A right turn of 90 degrees ending 30 to the side; three in a row come back across the first.
  auto* start = Make("start", 0, -1, 40, 0, 0, false);
  auto* right = Make("right", 1, -1, 30, 30, 90, true);
  std::vector<BuildInfo*> placed{start->GetComponent<BuildInfo>()};
  // The test is geometric: check both orientations of a copy placed at the start's end.
  auto* copy = eng::Instantiate(*right, eng::Vector3(0, -1, 40), eng::Quaternion(1, 0, 0, 0));
  EXPECT_FALSE(LevelBuilderMultipleSections::IsLastSectionsIntersecting(placed, *copy->GetComponent<BuildInfo>()));
  copy->transform().set_position({-15, -1, 5});  // its volume onto the start's
  EXPECT_TRUE(LevelBuilderMultipleSections::IsLastSectionsIntersecting(placed, *copy->GetComponent<BuildInfo>()));
  EXPECT_FALSE(LevelBuilderMultipleSections::IsLastSectionsIntersecting({}, *copy->GetComponent<BuildInfo>()));

  // Four right turns make a square whose last side crosses the first: unless the mirror draws
  // make a zigzag, attempts fail and the level is drawn again; after 12 the fallback is logged.
  prog->initialSection = start;
  prog->sections = {right};
  AddLevel(6, {{1, 1}});
  auto* forbidden = Make("straight_no_mirror", 1, -1, 30, 30, 90, false);
  prog->sections = {forbidden};
  SeededRandom r(11);
  builder->GenerateLevel(0, dynamicCont, r);
  EXPECT_EQ(builder->lastGenerationFailures, 12);
  EXPECT_TRUE(log.Contains("Could not create a correct level for level0 ; forcing level 1"));
  EXPECT_FALSE(builder->sectionInstances.empty());  // the last resort still gives a level

  // With mirroring allowed, a layout that clears the crossing is found.
  prog->sections = {right};
  log.Clear();
  SeededRandom r2(11);
  builder->GenerateLevel(0, dynamicCont, r2);
  EXPECT_LT(builder->lastGenerationFailures, 12);
  std::vector<BuildInfo*> infos;
  for (auto& s : builder->sectionInstances) {
    BuildInfo* info = s->GetComponent<BuildInfo>();
    EXPECT_FALSE(LevelBuilderMultipleSections::IsLastSectionsIntersecting(infos, *info));
    infos.push_back(info);
  }
}

TEST_F(Sections, TheHeadingLimitChoosesTheMirrorAndRejectsTurnsPastIt) {
  // Turns of 50 degrees to the right: two the same way would reach 100, so every layout must
  // zigzag 0, 50, 0, 50... whatever the mirror draws said.
  prog->initialSection = Grounded(Make("start", 0, -1, 40, 0, 0, false));
  prog->sections = {Grounded(Make("turn50", 1, -2, 40, 20, 50, true))};
  AddLevel(8, {{1, 1}});
  int flips = 0;
  for (int32_t seed = 1; seed <= 20; ++seed) {
    SeededRandom r(seed);
    builder->GenerateLevel(0, dynamicCont, r);
    ASSERT_EQ(builder->lastGenerationFailures, 0) << seed;
    flips += builder->lastGenerationHeadingFlips;
    for (auto& sec : builder->sectionInstances) {
      float lo = 0, hi = 0;
      ASSERT_TRUE(PisteHeadingRange(*sec, lo, hi));
      EXPECT_GE(lo, -60.05f) << seed;
      EXPECT_LE(hi, 60.05f) << seed;
    }
  }
  EXPECT_GT(flips, 0);  // some draws were turned round

  // With the limit lifted the same draws are kept as drawn.
  builder->maxPisteHeading = 180;
  SeededRandom free(3);
  builder->GenerateLevel(0, dynamicCont, free);
  EXPECT_EQ(builder->lastGenerationHeadingFlips, 0);

  // A 70-degree turn leaves the limit from straight ahead either way: every attempt fails, as a
  // crossing one does, and the last resort still gives a level.
  builder->maxPisteHeading = 60;
  prog->sections = {Grounded(Make("turn70", 1, -2, 40, 25, 70, true))};
  log.Clear();
  SeededRandom r(5);
  builder->GenerateLevel(0, dynamicCont, r);
  EXPECT_EQ(builder->lastGenerationFailures, 12);
  EXPECT_EQ(builder->lastGenerationHeadingFailures, 12);
  EXPECT_TRUE(log.Contains("Could not create a correct level for level0 ; forcing level 1"));
  EXPECT_EQ(builder->sectionInstances.size(), 8u);
}

TEST_F(Sections, TheCentreLineMeasuresDistanceDownTheTurningPiste) {
  // Straight 40, a 50-degree turn, straight 40 at that heading.
  prog->initialSection = Grounded(Make("start", 0, -1, 40, 0, 0, false));
  prog->sections = {Grounded(Make("turn50", 1, -2, 40, 20, 50, false))};
  prog->finalSection = Grounded(Make("final", 0, -2, 40, 0, 0, false));
  AddLevel(3, {{1, 1}});
  SeededRandom r(1);
  builder->GenerateLevel(0, dynamicCont, r);
  ASSERT_EQ(builder->sectionInstances.size(), 3u);
  const PisteCentreLine& line = builder->Piste();
  ASSERT_FALSE(line.empty());
  EXPECT_NEAR(line.SectionStart(1), 40.0f, 0.01f);
  const float turn = line.SectionStart(2) - line.SectionStart(1);
  EXPECT_GT(turn, std::hypot(20.0f, 40.0f));  // an arc is longer than its chord...
  EXPECT_LT(turn, std::hypot(20.0f, 40.0f) * 1.1f);
  EXPECT_NEAR(line.Length(), line.SectionStart(2) + 40.0f, 0.01f);

  // 20 m into the last section, 3 m to the side, at any height: 20 m past its start. The
  // cursor finds it from anywhere: unset, at the start, or already there.
  const eng::Transform& last = builder->sectionInstances[2]->transform();
  const eng::Vector3 dir = last.rotation() * eng::Vector3(0, 0, 1);
  const eng::Vector3 right(dir.z, 0, -dir.x);
  const eng::Vector3 p = last.position() + dir * 20.0f + right * 3.0f + eng::Vector3(0, 7, 0);
  for (int32_t cursor : {-1, 0, 1000000}) {
    int32_t c = cursor;
    EXPECT_NEAR(line.DistanceAlong(p, c), line.SectionStart(2) + 20.0f, 0.02f) << cursor;
    EXPECT_NEAR(line.DistanceAlong(p, c), line.SectionStart(2) + 20.0f, 0.02f) << "again from " << c;
  }
  const eng::Vector3 at = line.PointAt(line.SectionStart(2) + 20.0f) - (last.position() + dir * 20.0f);
  EXPECT_NEAR(std::hypot(at.x, at.z), 0.0f, 0.02f);
  EXPECT_LT(at.y, 0.0f);  // on the ground, which descends
  EXPECT_NEAR(glm::dot(line.DirectionAt(line.SectionStart(2) + 20.0f), dir), 1.0f, 1e-4f);
  EXPECT_EQ(line.PointAt(-5), line.PointAt(0));
  EXPECT_EQ(line.PointAt(1e6f), line.PointAt(line.Length()));
}

TEST_F(Sections, TheDecorStripGrowsOnlyWhenShort) {
  auto* piece = eng::GameObject::CreateIn(world.assetScene(), "Piece");
  auto* end = eng::GameObject::Create("End", &piece->transform());
  end->transform().set_localPosition({0, 0, 50});
  piece->AddComponent<DecorsAddObject>()->endSection = &end->transform();
  auto* decor = eng::GameObject::Create("Decor")->AddComponent<StaticDecor>();
  decor->decorAdd = piece;
  decor->StartLevelCheckLenght(120);  // reaches 220: five pieces from z 0
  EXPECT_EQ(decor->listDecors.size(), 5u);
  decor->StartLevelCheckLenght(100);  // already long enough
  EXPECT_EQ(decor->listDecors.size(), 5u);
}

// The shipped content.
class ShippedLevels : public ::testing::Test {
 protected:
  void SetUp() override { eng::Debug::SetStderrEnabled(false); }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // Everything a seed decides: sections, mirrors, shown optional elements, obstacle positions.
  std::string Fingerprint() {
    std::string out;
    auto& b = level.builder();
    for (auto& s : b.sectionInstances) {
      out += s->gameObject().name();
      out += s->transform().localScale().x < 0 ? "~ " : " ";
      s->ActiveCollectible();
      if (s->haveObstacle) s->NewSpawnObstacleFromZones();
    }
    for (auto* e : b.root()->gameObject().GetComponentsInChildren<OptionalElement>(true))
      for (auto& entry : e->instancePool)
        if (entry.element) out += entry.element->activeSelf() ? "1" : "0";
    for (auto* z : b.root()->gameObject().GetComponentsInChildren<ZoneObstacle>(true))
      for (auto& c : z->transform().children()) {
        const eng::Vector3 p = c->transform().position();
        char buf[48];
        std::snprintf(buf, sizeof buf, " %.2f,%.2f", static_cast<double>(p.x), static_cast<double>(p.z));
        out += buf;
      }
    return out;
  }

  eng::World world{eng::WorldConfig{.contentDir = ContentDir(), .seed = 1}};
  eng::LogCapture log;
  StandaloneLevel level;
};

TEST_F(ShippedLevels, ASeedRebuildsItsLevelAndAnotherSeedDoesNot) {
  ASSERT_TRUE(level.ok());
  level.Build(9, 1234);
  eng::Physics::SyncTransforms();
  const std::string first = Fingerprint();
  EXPECT_NE(first.find(" 1"), std::string::npos);  // obstacles were placed
  level.Build(9, 1234);                            // the same level again (a different one in between would be avoided)
  eng::Physics::SyncTransforms();
  EXPECT_EQ(Fingerprint(), first);
  level.Build(9, 4321);
  eng::Physics::SyncTransforms();
  EXPECT_NE(Fingerprint(), first);
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
}

TEST_F(ShippedLevels, EveryLevelBuildsWithoutCrossingItselfFor50Seeds) {
  ASSERT_TRUE(level.ok());
  const ProgressionDef* prog = level.def()->GetProgression();
  ASSERT_GE(prog->levels.size(), 12u);
  ASSERT_FALSE(prog->levelsLoopEnd.empty());
  const size_t levels = prog->levels.size() + prog->levelsLoopEnd.size();
  for (size_t idx = 0; idx < levels; ++idx)
    for (int32_t seed = 1; seed <= 50; ++seed) {
      level.Build(static_cast<int64_t>(idx), seed * 7919);
      auto& b = level.builder();
      ASSERT_LT(b.lastGenerationFailures, 12) << "level " << idx << " seed " << seed;
      const LevelDef* def = level.def()->GetLevel(static_cast<int64_t>(idx));
      ASSERT_EQ(b.sectionInstances.size(), static_cast<size_t>(def->sectionCount)) << "level " << idx;
      std::vector<BuildInfo*> infos;
      for (auto& s : b.sectionInstances) {
        BuildInfo* info = s->GetComponent<BuildInfo>();
        ASSERT_FALSE(LevelBuilderMultipleSections::IsLastSectionsIntersecting(infos, *info));
        infos.push_back(info);
      }
      world.Tick(0.0f);  // let the released level go
    }
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
}

TEST_F(ShippedLevels, StreamingShowsTheSectionTheRiderIsOnAlongTurningPistes) {
  ASSERT_TRUE(level.ok());
  auto* rider = eng::GameObject::Create("Rider")->AddComponent<SpawnPos>();  // any component will do
  int turned = 0;
  for (int32_t seed = 1; seed <= 10; ++seed) {
    level.Build(3, seed);  // turns, s-bends and straights
    auto& b = level.builder();
    b.SetupPlayer(rider);
    const PisteCentreLine& line = b.Piste();
    for (auto& s : b.sectionInstances) {
      float lo = 0, hi = 0;
      if (PisteHeadingRange(*s, lo, hi) && std::max(-lo, hi) > 40) ++turned;
    }
    // Weaving 5 m either side of the centre line, at jump height.
    size_t k = 0;
    for (float d = 0.5f; d < line.Length(); d += 1.5f) {
      const eng::Vector3 side = glm::cross(line.DirectionAt(d), eng::Vector3(0, 1, 0));
      rider->transform().set_position(line.PointAt(d) + side * (5.0f * std::sin(d / 7.0f)) + eng::Vector3(0, 2, 0));
      world.Tick(1 / 60.0f);
      while (k + 1 < b.sectionInstances.size() && line.SectionStart(k + 1) < d) ++k;
      Section* own = b.sectionInstances[k].get();
      ASSERT_TRUE(own->gameObject().activeSelf()) << "seed " << seed << " at " << d;
      ASSERT_TRUE(own->collectibleIsGenerate()) << "seed " << seed << " at " << d;
      const bool nearBoundary = std::abs(d - line.SectionStart(k)) < 1.0f ||
                                (k + 1 < b.sectionInstances.size() && std::abs(d - line.SectionStart(k + 1)) < 1.0f);
      if (!nearBoundary) {
        ASSERT_EQ(b.CurrentSectionPlayerPositionIndex, static_cast<int32_t>(k)) << "seed " << seed;
      }
    }
    world.Tick(0.0f);
  }
  EXPECT_GT(turned, 5);
}

// Every layout of every shipped level, one case per level so they run side by side.
class ShippedLayouts : public ShippedLevels, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLayouts, StayWithinTheHeadingLimitAndRunForwardFor200Seeds) {
  ASSERT_TRUE(level.ok());
  const int64_t idx = GetParam();
  const ProgressionDef* prog = level.def()->GetProgression();
  const size_t shipped = prog->levels.size() + prog->levelsLoopEnd.size();
  ASSERT_EQ(shipped, 36u) << "the cases below cover 36 levels: change their range";
  int failures = 0, headingFailures = 0, flips = 0;
  float widest = 0;
  for (int32_t seed = 1; seed <= 200; ++seed) {
    level.Build(idx, seed);
    auto& b = level.builder();
    ASSERT_LT(b.lastGenerationFailures, 12) << "seed " << seed;  // never the fallback level
    failures += b.lastGenerationFailures;
    headingFailures += b.lastGenerationHeadingFailures;
    flips += b.lastGenerationHeadingFlips;
    for (auto& s : b.sectionInstances) {
      float lo = 0, hi = 0;
      if (!PisteHeadingRange(*s, lo, hi)) continue;
      widest = std::max({widest, -lo, hi});
      ASSERT_GE(lo, -b.maxPisteHeading - 0.05f) << "seed " << seed << " " << s->gameObject().name();
      ASSERT_LE(hi, b.maxPisteHeading + 0.05f) << "seed " << seed << " " << s->gameObject().name();
    }
    // The piste runs forward: Z grows along the whole centre line, so the finish lies ahead of
    // the start, further down the line than any point before it.
    const PisteCentreLine& line = b.Piste();
    ASSERT_FALSE(line.empty());
    for (float d = 1; d <= line.Length(); d += 1)
      ASSERT_GT(line.PointAt(d).z, line.PointAt(d - 1).z) << "seed " << seed << " at " << d;
    Section* last = b.LastSection();
    ASSERT_TRUE(last && last->FinishLinePosition);
    const std::vector<eng::Transform*> starts = b.GetStartPositions();
    ASSERT_FALSE(starts.empty());
    int32_t cursor = -1;
    const float start = line.DistanceAlong(starts.front()->position(), cursor);
    const float finish = line.DistanceAlong(last->FinishLinePosition->position(), cursor);
    ASSERT_GT(finish, start + 100) << "seed " << seed;
    ASSERT_GT(last->FinishLinePosition->position().z, starts.front()->position().z);
    world.Tick(0.0f);  // let the released level go
  }
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
  // The figures a level designer tunes the sections with.
  std::printf("level %d: widest heading %.1f, failed attempts %d (%d on the heading), sections turned %d\n",
              static_cast<int>(idx), static_cast<double>(widest), failures, headingFailures, flips);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLayouts, ::testing::Range(0, 36),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

TEST_F(ShippedLevels, StreamingFollowsTheRiderAndAReplayReusesThePools) {
  ASSERT_TRUE(level.ok());
  level.Build(20, 77);  // 13 sections
  auto& b = level.builder();
  ASSERT_GE(b.sectionInstances.size(), 12u);
  auto* rider = eng::GameObject::Create("Rider")->AddComponent<SpawnPos>();  // any component will do
  b.SetupPlayer(rider);
  const eng::Vector3 past5 = b.sectionInstances[5]->transform().position();
  rider->transform().set_position(past5 + eng::Vector3(0, 0, 0.5f));
  world.Tick(1 / 60.0f);  // the index moves up during the walk; the hiding behind it follows next frame
  world.Tick(1 / 60.0f);
  // Past section 5's origin, 2 behind and 4 ahead: 0-2 hidden, 3-9 shown and filled, 10+ untouched.
  const int pos = b.CurrentSectionPlayerPositionIndex;
  ASSERT_EQ(pos, 5);
  for (int i = 0; i < static_cast<int>(b.sectionInstances.size()); ++i) {
    Section* s = b.sectionInstances[static_cast<size_t>(i)].get();
    if (i < pos - 2) {
      EXPECT_FALSE(s->gameObject().activeSelf()) << i;
    }
    if (i >= pos - 2 && i <= pos + 4) {
      EXPECT_TRUE(s->gameObject().activeSelf()) << i;
      EXPECT_TRUE(s->collectibleIsGenerate()) << i;
      EXPECT_EQ(s->obstacleIsGenerate(), s->haveObstacle) << i;
    }
    if (i > pos + 4) {
      EXPECT_FALSE(s->collectibleIsGenerate()) << i;
    }
  }
  // Ride to the end, then replay: same content, restored, and no pool grows.
  rider->transform().set_position(b.GetEndPosition() + eng::Vector3(0, 0, 1));
  world.Tick(1 / 60.0f);
  auto* pools = Ovix::MoxaToolkit::Pooling::PoolsManager::Instance();
  auto totals = [&] {
    std::vector<int> out;
    for (auto* p : pools->Pools()) out.push_back(p->totalObjectsCount);
    return out;
  };
  const auto before = totals();
  std::string shown;
  for (auto* e : b.root()->gameObject().GetComponentsInChildren<OptionalElement>(true))
    for (auto& entry : e->instancePool)
      if (entry.element) shown += entry.element->activeSelf() ? "1" : "0";
  level.Reset();
  EXPECT_FALSE(b.sectionInstances[0]->gameObject().activeSelf());
  rider->transform().set_position(b.sectionInstances[0]->transform().position());
  world.Tick(1 / 60.0f);
  EXPECT_TRUE(b.sectionInstances[0]->gameObject().activeSelf());
  rider->transform().set_position(b.GetEndPosition() + eng::Vector3(0, 0, 1));
  world.Tick(1 / 60.0f);
  EXPECT_EQ(totals(), before);
  std::string again;
  for (auto* e : b.root()->gameObject().GetComponentsInChildren<OptionalElement>(true))
    for (auto& entry : e->instancePool)
      if (entry.element) again += entry.element->activeSelf() ? "1" : "0";
  EXPECT_EQ(again, shown);
}

}  // namespace
