// Copies of weighted templates on a shape's positions, through the pools.
#include "track/positions/spawn_at_position.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "toolkit/pooling/pooled_object.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/positions/pos_shapes.h"

namespace {

using namespace Ovix::Positions;
using Ovix::MoxaToolkit::SeededRandom;
using Ovix::MoxaToolkit::Pooling::PooledObject;
using Ovix::MoxaToolkit::Pooling::PoolsManager;

// Each test gets its own world with a pools manager, two pooled templates and a spawner that
// shares the node Grove with a 3 by 2 grid. The grid's 6 positions match spawnCount exactly, so a
// plain Spawn logs no error.
class SpawnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Errors are provoked on purpose here and are read through the log member instead. The switch
    // is static, so TearDown has to turn it back on for the tests that follow.
    eng::Debug::SetStderrEnabled(false);
    auto* pools = eng::GameObject::Create("Pools");
    // Kept inactive until poolsContainer is set, so that the manager does not start without its
    // container.
    pools->SetActive(false);
    manager = pools->AddComponent<PoolsManager>();
    manager->poolsContainer = &eng::GameObject::Create("PoolsContainer")->transform();
    pools->SetActive(true);
    tree = Template("tree");
    rock = Template("rock");
    auto* go = eng::GameObject::Create("Grove");
    // Away from the origin, so that mixing up local and world positions would fail the position
    // check.
    go->transform().set_position({100, 0, 0});
    grid = go->AddComponent<PosShapeGrid>();
    grid->def.xCount = 3;
    grid->def.yCount = 2;
    grid->def.spacing = 2;
    spawner = go->AddComponent<SpawnAtPosition>();
    spawner->positions = grid;
    spawner->spawnCount = 6;
    spawner->prefabsPool = {Elem(tree, 3), Elem(rock, 1)};
  }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // Templates live in the asset scene, apart from the copies under the spawner.
  eng::GameObject* Template(const char* name) {
    auto* t = eng::GameObject::CreateIn(world.assetScene(), name);
    t->AddComponent<PooledObject>();
    return t;
  }
  static SpawnAtPosition::TreePoolElem Elem(eng::GameObject* t, int32_t w) {
    SpawnAtPosition::TreePoolElem e;
    e.element = t;
    e.weight = w;
    return e;
  }
  // Counts the active children by the first four letters of their names, which is the full length
  // of both "tree" and "rock"; anything appended to a copy's name is ignored.
  std::map<std::string, int> Children() {
    std::map<std::string, int> n;
    for (auto& c : spawner->transform().children())
      if (c->activeSelf()) ++n[c->name().substr(0, 4)];
    return n;
  }

  // Declared before log and the pointers, so it is built first and destroyed last.
  eng::World world;
  eng::LogCapture log;
  PoolsManager* manager = nullptr;
  eng::GameObject *tree = nullptr, *rock = nullptr;
  PosShapeGrid* grid = nullptr;
  SpawnAtPosition* spawner = nullptr;
};

TEST_F(SpawnerTest, FillsTheFirstPositionsWithWeightedCopiesAndASeedRepeatsThem) {
  SeededRandom a(11);
  EXPECT_EQ(spawner->Spawn(a), 6);
  EXPECT_EQ(spawner->CountPlacements(), 6);
  ASSERT_EQ(spawner->transform().childCount(), 6);
  eng::Vector3 p;
  std::string drawn;
  for (int i = 0; i < 6; ++i) {
    grid->GetLocalPositionIndex(i, p);
    eng::Transform* c = spawner->transform().GetChild(i);
    // Child i must stand on grid position i, so this checks the order as well as the place. Adding
    // the offset is enough because the node is neither turned nor scaled.
    EXPECT_EQ(c->position(), p + eng::Vector3(100, 0, 0)) << i;
    drawn += c->gameObject().name().substr(0, 1);
  }
  const auto counts = Children();
  EXPECT_GT(counts.at("tree"), 0);  // weight 3 against 1, over 6 draws with this seed
  world.Tick(1.0f / 60.0f);

  // Again with the same seed: the same draws, from the copies given back to the pool.
  SeededRandom b(11);
  EXPECT_EQ(spawner->Spawn(b), 6);
  world.Tick(1.0f / 60.0f);
  std::string again;
  for (auto& c : spawner->transform().children()) again += c->name().substr(0, 1);
  // Compares the whole sequence of initials, not just the totals, so the order of the draws must
  // repeat too.
  EXPECT_EQ(again, drawn);
  int made = 0;
  for (const auto* pool : manager->Pools()) made += pool->totalObjectsCount;
  // The same seed asks for the same number of trees and rocks, so the six copies of the first run
  // are enough for the second.
  EXPECT_EQ(made, 6);  // nothing new was copied
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
}

TEST_F(SpawnerTest, BadSettingsPlaceNothingAndNameTheSpawner) {
  SeededRandom r(1);
  // A good run first, so that each bad case has six children to leave untouched.
  ASSERT_EQ(spawner->Spawn(r), 6);
  struct Case {
    const char* what;
    std::vector<SpawnAtPosition::TreePoolElem> pool;
    bool shape;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"no templates", {}, true, "SpawnAtPosition Grove: no template to draw"},
      {"zero weights", {Elem(tree, 0), Elem(rock, 0)}, true, "SpawnAtPosition Grove: no template to draw"},
      {"null template", {Elem(nullptr, 5)}, true, "SpawnAtPosition Grove: no template to draw"},
      {"no shape", {Elem(tree, 1)}, false, "SpawnAtPosition Grove: no positions to spawn at"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, or the error of the previous one could satisfy the check.
    log.Clear();
    spawner->prefabsPool = c.pool;
    spawner->positions = c.shape ? grid : nullptr;
    EXPECT_EQ(spawner->Spawn(r), 0) << c.what;
    EXPECT_TRUE(log.Contains(c.error)) << c.what;
    EXPECT_EQ(spawner->transform().childCount(), 6) << c.what;  // what was there stays
    EXPECT_EQ(spawner->CountPlacements(), 0) << c.what;
  }

  // More than the shape has: what it has, and an error saying so.
  log.Clear();
  spawner->prefabsPool = {Elem(rock, 1)};
  spawner->positions = grid;
  spawner->spawnCount = 10;
  EXPECT_EQ(spawner->Spawn(r), 6);
  EXPECT_TRUE(log.Contains("SpawnAtPosition Grove: asked for 10 positions, its shape Grove gave 6"));
  world.Tick(1.0f / 60.0f);
  // The first run drew from trees and rocks; six rocks and nothing else shows that the old
  // children were replaced, not added to.
  EXPECT_EQ(Children(), (std::map<std::string, int>{{"rock", 6}}));
  spawner->spawnCount = -3;
  EXPECT_EQ(spawner->Spawn(r), 0);
}

TEST_F(SpawnerTest, SectionSetUpRunsOnlyTheMarkedSpawners) {
  auto* root = eng::GameObject::Create("Section");
  spawner->transform().SetParent(&root->transform());
  auto* other = eng::GameObject::Create("Unmarked", &root->transform());
  // Has a shape, a count and a template like the other spawner, and lacks only the SpawnOnSetup
  // that Setup looks for.
  auto* unmarked = other->AddComponent<SpawnAtPosition>();
  unmarked->positions = other->AddComponent<PosShapeUpRight>();
  unmarked->spawnCount = 3;
  unmarked->prefabsPool = {Elem(tree, 1)};
  spawner->gameObject().AddComponent<SpawnOnSetup>();
  root->SetActive(false);  // inactive content is set up too
  SeededRandom r(3);
  SpawnOnSetup::Setup(root->transform(), r);
  EXPECT_EQ(spawner->transform().childCount(), 6);
  EXPECT_EQ(other->transform().childCount(), 0);
  // The component stays but its flag is off, so the second Setup does not list this spawner and
  // the six copies of the first remain.
  spawner->GetComponent<SpawnOnSetup>()->spawnOnSetup = false;
  SpawnOnSetup::Setup(root->transform(), r);
  world.Tick(1.0f / 60.0f);
  EXPECT_EQ(spawner->transform().childCount(), 6);  // left alone
}

}  // namespace
