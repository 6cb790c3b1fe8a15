/*
 * Checks that a spawner keeps one pooled copy of its template beneath it, and that delayed
 * destruction hands copies back to the pool, using a real pools manager in a fresh world. The
 * tests build templates in the asset scene, spawn through a spawner or straight from the pool,
 * then compare pointers, child counts and the Used flag to tell a recycled copy from a new one.
 * Time moves only when a test ticks the world, so delayed effects need explicit frames.
 */
#include "toolkit/pooling/prefab_spawner.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "toolkit/pooling/delayed_destroy.h"
#include "toolkit/pooling/pooled_object.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/pooling/prefab_spawer_utils.h"

namespace {

using namespace Ovix::MoxaToolkit;
using Pooling::PooledObject;
using Pooling::PoolsManager;

// An empty component that lets SpawnPrefab be called with a component instead of a whole object.
struct Marker : eng::Behaviour {};

class SpawnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Debug::SetStderrEnabled(false);
    auto* go = eng::GameObject::Create("Pools");
    // The object stays inactive until poolsContainer is assigned, so the manager never becomes
    // active without its container.
    go->SetActive(false);
    manager = go->AddComponent<PoolsManager>();
    manager->poolsContainer = &eng::GameObject::Create("Container")->transform();
    go->SetActive(true);
  }
  // The stderr switch is static and outlives the fixture, so it is turned back on for later tests.
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }
  eng::GameObject* Template(const char* name) {
    auto* t = eng::GameObject::CreateIn(world.assetScene(), name);
    t->AddComponent<PooledObject>();
    t->AddComponent<Marker>();
    return t;
  }
  // A spawner object made inactive so its template is set before its Awake.
  PrefabSpawner* Spawner(eng::GameObject* tpl, eng::Transform* parent = nullptr) {
    auto* go = eng::GameObject::Create("Spawner", parent);
    go->SetActive(false);
    auto* s = go->AddComponent<PrefabSpawner>();
    s->prefab = tpl;
    go->SetActive(true);
    return s;
  }
  // Declared first, so it is built before the other members and destroyed after them; SetUp
  // already needs it to create objects.
  eng::World world;
  eng::LogCapture log;
  PoolsManager* manager = nullptr;
};

TEST_F(SpawnerTest, SpawnPrefabPlacesAnActiveCopyAtTheOrigin) {
  auto* tpl = Template("Tree");
  tpl->transform().set_localPosition({5, 5, 5});
  tpl->transform().set_localScale({3, 3, 3});
  auto* parent = eng::GameObject::Create("P");
  auto* copy = PrefabSpawerUtils::SpawnPrefab(tpl, parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform().localPosition(), eng::Vector3(0));
  EXPECT_EQ(copy->transform().localScale(), eng::Vector3(1));
  // Given a component, the call copies the whole object and returns the matching component of the
  // copy. The first copy is still in use, so the pool has to make a second one.
  auto* marker = PrefabSpawerUtils::SpawnPrefab(tpl->GetComponent<Marker>(), parent->transform());
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->gameObject().name(), "Tree_1");
  // The type is spelled out because T cannot be deduced from nullptr. The call adds no child,
  // which the count of 2 below confirms.
  EXPECT_EQ(PrefabSpawerUtils::SpawnPrefab<eng::GameObject>(nullptr, parent->transform()), nullptr);
  EXPECT_EQ(parent->transform().childCount(), 2);
}

TEST_F(SpawnerTest, ASpawnerKeepsExactlyOneCopy) {
  auto* tpl = Template("Tree");
  PrefabSpawner* s = Spawner(tpl);
  ASSERT_TRUE(s->instance);
  eng::GameObject* first = s->instance.get();
  EXPECT_EQ(first->transform().parent(), &s->transform());
  eng::GameObject::Create("Stray", &s->transform());  // Clean releases anything under the spawner
  s->Spawn();
  // The stray is not a pool copy, so it remains a child until the frame ends; without this tick
  // the count would still include it.
  world.Tick(0.01f);
  EXPECT_EQ(s->transform().childCount(), 1);
  EXPECT_EQ(s->instance.get(), first);  // the released copy came back from the pool
  // Without a template the previous copy stays.
  s->prefab.Reset();
  s->Spawn();
  EXPECT_EQ(s->instance.get(), first);
  EXPECT_EQ(s->transform().childCount(), 1);
}

TEST_F(SpawnerTest, ASpawnerInsideAPooledObjectFollowsItsLife) {
  auto* inner = Template("Leaf");
  auto* outer = Template("Branch");
  // The spawner is part of the outer template, so a copy of Branch carries its own spawner.
  auto* spawnerGo = eng::GameObject::Create("Spawner", &outer->transform());
  auto* s = spawnerGo->AddComponent<PrefabSpawner>();
  s->prefab = inner;
  auto* root = eng::GameObject::Create("Root");
  auto* copy =
      PoolsManager::InstantiatePrefab(outer, &root->transform(), eng::Vector3(0), eng::Quaternion(1, 0, 0, 0), true);
  auto* copySpawner = copy->GetComponentInChildren<PrefabSpawner>();
  ASSERT_NE(copySpawner, nullptr);
  ASSERT_TRUE(copySpawner->instance);
  // Taken before the release, which empties instance; the leaf goes back to its pool rather than
  // being destroyed, so the pointer can still be read afterwards.
  eng::GameObject* leaf = copySpawner->instance.get();
  PoolsManager::ReleaseObject(copy);
  EXPECT_FALSE(copySpawner->instance);  // cleaned on release
  EXPECT_FALSE(leaf->GetComponent<PooledObject>()->Used());
  auto* again =
      PoolsManager::InstantiatePrefab(outer, &root->transform(), eng::Vector3(0), eng::Quaternion(1, 0, 0, 0), true);
  EXPECT_EQ(again, copy);
  EXPECT_TRUE(copySpawner->instance);  // spawned again on reuse
  EXPECT_TRUE(copySpawner->instance->GetComponent<PooledObject>()->Used());
}

// Counts real spawns through the OnSpawned hook; a Spawn without a template does not reach it, as
// the holder below shows.
struct CountingSpawner : PrefabSpawner {
  int spawns = 0;
  void OnSpawned() override { ++spawns; }
};

TEST_F(SpawnerTest, RecursiveSpawnReachesTheSpawnersOfTheActiveSubtree) {
  auto* leaf = Template("Leaf");
  auto make = [&](eng::GameObject* tpl, eng::Transform* parent) {
    auto* go = eng::GameObject::Create("S", parent);
    go->SetActive(false);
    auto* s = go->AddComponent<CountingSpawner>();
    s->prefab = tpl;
    go->SetActive(true);
    return s;
  };
  auto* holder = make(nullptr, nullptr);
  auto* x = make(leaf, &holder->transform());
  auto* node = eng::GameObject::Create("Node", &holder->transform());
  auto* w = make(leaf, &node->transform());
  auto* off = eng::GameObject::Create("Off", &holder->transform());
  off->SetActive(false);
  // Its own object is switched on, but the parent Off is not, so it is inactive in the hierarchy
  // and does not wake.
  auto* z = make(leaf, &off->transform());
  EXPECT_EQ(x->spawns, 1);  // at creation
  EXPECT_EQ(z->spawns, 0);  // never awoken
  holder->RecursiveSpawn();
  EXPECT_EQ(holder->spawns, 0);  // no template: nothing
  // One spawn at creation plus one from the recursion. The x and w spawners sit in separate
  // branches, so neither is reached a second time through the other; w is found although Node has
  // no spawner itself.
  EXPECT_EQ(x->spawns, 2);
  EXPECT_EQ(w->spawns, 2);
  EXPECT_EQ(z->spawns, 0);  // outside the active part
  // The respawn released the earlier copy first, so copies do not pile up.
  EXPECT_EQ(x->transform().childCount(), 1);
  EXPECT_TRUE(x->instance->GetComponent<PooledObject>()->Used());
}

TEST_F(SpawnerTest, DelayedDestroyReleasesAfterItsDelay) {
  auto* tpl = Template("Fx");
  auto* dd = tpl->AddComponent<DelayedDestroy>();
  dd->delay = 0.0f;
  auto* root = eng::GameObject::Create("Root");
  auto* now =
      PoolsManager::InstantiatePrefab(tpl, &root->transform(), eng::Vector3(0), eng::Quaternion(1, 0, 0, 0), true);
  world.Tick(0.01f);  // first frame: released
  EXPECT_FALSE(now->GetComponent<PooledObject>()->Used());

  dd->delay = 0.5f;
  auto* tpl2 = Template("Fx2");
  auto* dd2 = tpl2->AddComponent<DelayedDestroy>();
  dd2->delay = 0.5f;
  auto* later =
      PoolsManager::InstantiatePrefab(tpl2, &root->transform(), eng::Vector3(0), eng::Quaternion(1, 0, 0, 0), true);
  // 20 frames of 0.02 s make 0.4 s, still short of the 0.5 s delay; the 6 frames that follow bring
  // it to 0.52 s.
  world.Run(20, 0.02f);
  EXPECT_TRUE(later->GetComponent<PooledObject>()->Used());
  world.Run(6, 0.02f);
  EXPECT_FALSE(later->GetComponent<PooledObject>()->Used());
  // Reuse starts the count again.
  auto* reused =
      PoolsManager::InstantiatePrefab(tpl2, &root->transform(), eng::Vector3(0), eng::Quaternion(1, 0, 0, 0), true);
  EXPECT_EQ(reused, later);
  EXPECT_FLOAT_EQ(reused->GetComponent<DelayedDestroy>()->remainingDelay, 0.5f);
  // Only 0.2 s of the restarted delay. Had the count carried on from the first use, the copy would
  // already be released.
  world.Run(10, 0.02f);
  EXPECT_TRUE(reused->GetComponent<PooledObject>()->Used());
}

TEST_F(SpawnerTest, DelayedDestroyCanCountRealTime) {
  auto* tpl = Template("Fx");
  auto* dd = tpl->AddComponent<DelayedDestroy>();
  dd->delay = 0.3f;
  dd->unscaledTime = true;
  auto* root = eng::GameObject::Create("Root");
  auto* copy =
      PoolsManager::InstantiatePrefab(tpl, &root->transform(), eng::Vector3(0), eng::Quaternion(1, 0, 0, 0), true);
  // Scaled time now stands still, so only the unscaled count can finish: 20 frames of 0.02 s give
  // 0.4 s, past the 0.3 s delay.
  eng::Time::set_timeScale(0.0f);
  world.Run(20, 0.02f);
  EXPECT_FALSE(copy->GetComponent<PooledObject>()->Used());
}

}  // namespace
