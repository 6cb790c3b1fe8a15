// Section contents: seeded draws, obstacle zones, optional elements, decor components.
#include <set>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/math/quaternion.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_filter.h"
#include "track/sections/optional_element.h"
#include "track/sections/random_scale.h"
#include "track/sections/section.h"
#include "track/sections/snap_object_on_start_on_ground.h"
#include "track/sections/zone_obstacle.h"

namespace {

using Ovix::MoxaToolkit::SeededRandom;

// Truncating draws from 3 to 11 should give the eight integers 3 to 10, and 2000 draws make it
// very unlikely that one is missed by chance. The sphere bound is slightly above 1 to allow for
// float rounding.
TEST(SectionDraws, RandomRangeTruncatedCoversTheWholeIntegerRange) {
  SeededRandom r(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(static_cast<int>(Section::RandomRange(r, 3, 11)));
  EXPECT_EQ(*seen.begin(), 3);
  EXPECT_EQ(*seen.rbegin(), 10);
  EXPECT_EQ(seen.size(), 8u);
  for (int i = 0; i < 200; ++i) EXPECT_LE(glm::length(Section::RandomInsideUnitSphere(r)), 1.0001f);
}

// Two generators with the same seed serve as a draw counter: if the zone takes more or fewer draws
// than expected makes by hand, their next values differ.
TEST(SectionDraws, AnEmptyZoneDrawsItsCountOnlyAndOptionalPicksCapAtThePool) {
  eng::World world;
  auto* go = eng::GameObject::Create("Section");
  auto* section = go->AddComponent<Section>();
  auto* zones = eng::GameObject::Create("Obstacles", &go->transform());
  auto* zone = eng::GameObject::Create("Zone", &zones->transform())->AddComponent<ZoneObstacle>();
  zone->minObstacles = zone->maxObstacles = 0;
  zone->obstaclePool.push_back({});
  // The pool needs an entry, because a zone with an empty pool is skipped before its count is
  // drawn. With both limits at 0 the draw lies between 0 and 1 and truncates to 0.
  zone->obstaclePool.back().element.Reset(go);
  section->parentObstacles = &zones->transform();
  section->haveObstacle = true;
  ::CoreDef def;
  SeededRandom r(1), expected(1);
  section->Setup(def, r);
  section->NewSpawnObstacleFromZones();
  EXPECT_TRUE(section->obstacleIsGenerate());
  EXPECT_EQ(zone->transform().childCount(), 0);
  expected.NextDouble();  // the count draw and nothing else: no ray, no placement draws
  EXPECT_EQ(r.Next(), expected.Next());

  // A count pool that draws 3 over two alternatives shows both.
  auto* opt = eng::GameObject::Create("Opt")->AddComponent<OptionalElement>();
  auto* a = eng::GameObject::Create("A", &opt->transform());
  auto* b = eng::GameObject::Create("B", &opt->transform());
  opt->instancePool.resize(2);
  opt->instancePool[0].element.Reset(a);
  opt->instancePool[1].element.Reset(b);
  opt->countToChoosePool.resize(1);
  opt->countToChoosePool[0].element = 3;
  opt->CheckAppearance(r);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
}

TEST(SectionDecor, SnapStandsUprightAndScaleMultiplies) {
  eng::World world(eng::WorldConfig{.seed = 3});
  // A 30 degree slope of ground.
  auto* ground = eng::GameObject::Create("Ground");
  // Matches the default groundLayer mask of the snap component, 1 << 8.
  ground->set_layer(8);
  ground->transform().set_rotation(eng::Quat::Euler(30, 0, 0));
  auto mesh = eng::MeshKit::Plane(50, 50, 1, 1);
  ground->AddComponent<eng::MeshCollider>()->set_sharedMesh(mesh.get());
  // Brings the physics up to date with the rotated ground before the tree's ray is cast.
  eng::Physics::SyncTransforms();
  auto* tree = eng::GameObject::Create("Tree");
  tree->transform().SetPositionAndRotation({0, 20, 0}, eng::Quat::Euler(0, 0, 45));
  tree->AddComponent<SnapObjectOnStartOnGround>();
  auto* rock = eng::GameObject::Create("Rock");
  rock->transform().set_localScale({2, 1, 1});
  auto* scale = rock->AddComponent<RandomScale>();
  // Equal limits fix the factor at 1.1 whatever the seed, so the scale (2, 1, 1) becomes (2.2,
  // 1.1, 1.1).
  scale->minMaxScale = {1.1f, 1.1f};
  // The first tick runs Start on both components.
  world.Tick(1 / 60.f);
  // The slope is turned about the X axis through the origin, so its height under the tree at x =
  // 0, z = 0 is 0.
  EXPECT_NEAR(tree->transform().position().y, 0.0f, 1e-3f);
  // takeRotation is off, so the tree must lose its 45 degree tilt without taking on the slope's
  // 30.
  EXPECT_NEAR(glm::length(tree->transform().up() - eng::Vector3(0, 1, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(rock->transform().localScale().x, 2.2f, 1e-5f);
  EXPECT_NEAR(rock->transform().localScale().y, 1.1f, 1e-5f);
}

}  // namespace
