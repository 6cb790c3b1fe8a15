/*
 * Exercises the pool service inside a small engine world: which copy comes back, what state it is
 * in, which callbacks its listeners get, and what is logged when a copy is misused. The fixture
 * builds a manager, a template and a root for the copies, and most tests then go through Get and
 * Release and look at the Pool record that PoolOf returns. Probe counts callbacks, while
 * NamedListener records their order. Destruction through eng::Destroy is deferred, so tests that
 * check it tick the world first.
 */
#include "toolkit/pooling/pools_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/instantiate.h"
#include "engine/testing/alloc_counter.h"
#include "toolkit/pooling/delayed_destroy.h"
#include "toolkit/pooling/pooled_object.h"
#include "toolkit/pooling/pooled_object_listener.h"
#include "toolkit/pooling/prefab_spawner.h"
#include "toolkit/pooling/transform_extensions.h"

namespace {

using namespace Ovix::MoxaToolkit;
using Pooling::PooledObject;
using Pooling::PoolsManager;

// Counts its own callbacks (not stored, so every copy starts at zero).
struct Probe : eng::Behaviour, Pooling::PooledObjectListener {
  int awakes = 0, enables = 0, resets = 0, releases = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnReset() override { ++resets; }
  void OnRelease() override { ++releases; }
};

// Shared world, log capture and helpers. Managers are not made in SetUp, because some tests need
// none, a preloaded one or several.
class PoolsTest : public ::testing::Test {
 protected:
  // Several tests provoke warnings on purpose, so stderr output is off while a test runs and back
  // on afterwards; the messages are checked through log instead.
  void SetUp() override { eng::Debug::SetStderrEnabled(false); }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // A manager made inactive so its fields are set before its creation step runs.
  PoolsManager* MakeManager(std::vector<PoolsManager::PreloadPrefab> preload = {}, const char* name = "Pools") {
    auto* go = eng::GameObject::Create(name);
    go->SetActive(false);
    auto* m = go->AddComponent<PoolsManager>();
    container = eng::GameObject::Create(std::string(name) + "Container");
    m->poolsContainer = &container->transform();
    m->preloadPrefabs = std::move(preload);
    // Activation runs AwakeInstance, so the preloaded copies already exist when this returns. The
    // container member refers to the most recent manager's container.
    go->SetActive(true);
    return m;
  }
  // An active template in the asset scene: root with PooledObject and Probe, one child.
  eng::GameObject* MakeTemplate(const char* name = "Coin", bool pooled = true) {
    auto* t = eng::GameObject::CreateIn(world.assetScene(), name);
    if (pooled) t->AddComponent<PooledObject>();
    t->AddComponent<Probe>();
    // The second Probe sits below the root, which lets tests check that callbacks reach the whole
    // tree.
    eng::GameObject::Create("Child", &t->transform())->AddComponent<Probe>();
    return t;
  }
  template <class T = eng::GameObject>
  T* Get(eng::GameObject* tpl, bool startActive = true, eng::Transform* parent = nullptr) {
    // Asking for a component type passes the template's component, so the same helper covers both
    // branches of InstantiatePrefab. The position (1, 2, 3) differs from the default of zero, so a
    // placement check cannot pass by accident.
    if constexpr (std::is_same_v<T, eng::GameObject>)
      return PoolsManager::InstantiatePrefab(tpl, parent ? parent : &root->transform(), eng::Vector3(1, 2, 3),
                                             eng::Quaternion(1, 0, 0, 0), startActive);
    else
      return PoolsManager::InstantiatePrefab(tpl->GetComponent<T>(), parent ? parent : &root->transform(),
                                             eng::Vector3(1, 2, 3), eng::Quaternion(1, 0, 0, 0), startActive);
  }
  static void Release(eng::GameObject* go) { PoolsManager::ReleaseObject(go); }
  // Pools are keyed by the instance id of the template object, not of its PooledObject. The result
  // is null if this manager has made no pool for the template.
  const PoolsManager::Pool* PoolOf(PoolsManager* m, eng::GameObject* tpl) { return m->FindPool(tpl->InstanceId()); }

  // Members are initialized in declaration order: the world has to exist before root's initializer
  // creates an object in it.
  eng::World world;
  eng::LogCapture log;
  eng::GameObject* root = eng::GameObject::Create("Root");
  eng::GameObject* container = nullptr;
};

// Five requests are served by two copies, since a new one is made just when no free one is left.
// Releasing a and then b must give back a first.
TEST_F(PoolsTest, AReleasedCopyComesBackAndTheOldestReleaseFirst) {
  PoolsManager* m = MakeManager();
  auto* tpl = MakeTemplate();
  auto* a = Get(tpl);
  Release(a);
  EXPECT_EQ(Get(tpl), a);
  auto* b = Get(tpl);
  EXPECT_NE(a, b);
  Release(a);
  Release(b);
  EXPECT_EQ(Get(tpl), a);
  EXPECT_EQ(Get(tpl), b);
  const auto* pool = PoolOf(m, tpl);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->totalObjectsCount, 2);  // the peak in use
  EXPECT_EQ(pool->usedObjets.size(), 2u);
  EXPECT_TRUE(pool->freeObjects.empty());
}

TEST_F(PoolsTest, CopiesAreHandedOutPlacedAndParkedWhenReleased) {
  MakeManager();
  auto* tpl = MakeTemplate();
  auto* parent = eng::GameObject::Create("Parent");
  // Requesting the Probe instead of the object must return the component on the copy, not the one
  // on the template.
  auto* probe = Get<Probe>(tpl, true, &parent->transform());
  ASSERT_NE(probe, nullptr);
  eng::GameObject* a = &probe->gameObject();
  EXPECT_EQ(a->transform().parent(), &parent->transform());
  EXPECT_EQ(a->transform().localPosition(), eng::Vector3(1, 2, 3));
  EXPECT_TRUE(a->activeInHierarchy());
  auto* po = a->GetComponent<PooledObject>();
  EXPECT_TRUE(po->Used());
  EXPECT_EQ(po->PoolId(), tpl->InstanceId());
  EXPECT_EQ(tpl->GetComponent<PooledObject>()->PoolId(), -1);  // the template belongs to no pool
  // The first hand-out calls OnReset too, so a listener can do its set-up there without telling
  // new copies from reused ones.
  EXPECT_EQ(probe->resets, 1);
  Release(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform().parent(), &container->transform());
  EXPECT_FALSE(po->Used());
  EXPECT_EQ(probe->releases, 1);
  // Listeners below the root hear it too, though the copy is inactive by then.
  EXPECT_EQ(a->transform().GetChild(0)->gameObject().GetComponent<Probe>()->releases, 1);
  auto* again = Get(tpl, true, &root->transform());
  EXPECT_EQ(again, a);
  EXPECT_EQ(probe->resets, 2);
  EXPECT_EQ(probe->awakes, 1);  // reuse is not re-creation
}

TEST_F(PoolsTest, CopiesAreNumberedPerPoolAndAgainAfterAClear) {
  MakeManager();
  auto* coin = MakeTemplate("Coin");
  auto* rock = MakeTemplate("Rock");
  EXPECT_EQ(Get(coin)->name(), "Coin_0");
  EXPECT_EQ(Get(coin)->name(), "Coin_1");
  EXPECT_EQ(Get(rock)->name(), "Rock_0");
  EXPECT_EQ(Get(coin)->name(), "Coin_2");
  // Clearing keeps both pools registered but sets their counts to 0, which is why the next coin is
  // Coin_0 and not Coin_3. The tick carries out the deferred destruction.
  world.NotifyQuit();  // the manager clears its pools
  world.Tick(0.01f);
  EXPECT_EQ(root->transform().childCount(), 0);  // every copy destroyed
  // Clear takes each copy out of its pool before destroying it, and that keeps this warning away.
  EXPECT_FALSE(log.Contains("destroyed whereas not ready"));
  EXPECT_EQ(Get(coin)->name(), "Coin_0");
}

TEST_F(PoolsTest, AnInactiveRequestMakesAnInactiveCopyThatRunsNothingUntilActivated) {
  MakeManager();
  auto* tpl = MakeTemplate();
  ASSERT_TRUE(tpl->activeSelf());
  // The template is active, so the pool has to switch it off while copying and switch it on again
  // afterwards.
  auto* copy = Get(tpl, false);
  EXPECT_TRUE(tpl->activeSelf());  // restored
  EXPECT_FALSE(copy->activeSelf());
  auto* probe = copy->GetComponent<Probe>();
  EXPECT_EQ(probe->awakes, 0);
  EXPECT_EQ(probe->enables, 0);
  EXPECT_EQ(probe->resets, 1);  // handed out all the same
  copy->SetActive(true);
  EXPECT_EQ(probe->awakes, 1);
  EXPECT_EQ(probe->enables, 1);
  // The other way: an inactive template asked for an active copy.
  tpl->SetActive(false);
  // The first copy is still in use, so this request instantiates a second one and the template is
  // switched the opposite way, from inactive to active and back.
  auto* active = Get(tpl, true);
  EXPECT_TRUE(active->activeInHierarchy());
  EXPECT_EQ(active->GetComponent<Probe>()->awakes, 1);
  EXPECT_FALSE(tpl->activeSelf());
}

// The first release clears the used flag and the second stops at that check. Without it the copy
// would be queued twice and could be handed to two callers at once.
TEST_F(PoolsTest, ADoubleReleaseWarnsOnceAndChangesNothing) {
  PoolsManager* m = MakeManager();
  auto* tpl = MakeTemplate();
  auto* a = Get(tpl);
  Release(a);
  Release(a);
  EXPECT_EQ(log.CountContaining("Releasing a non used object"), 1);
  EXPECT_EQ(PoolOf(m, tpl)->freeObjects.size(), 1u);
  EXPECT_EQ(a->GetComponent<Probe>()->releases, 1);
}

TEST_F(PoolsTest, ACopyWhosePoolIsUnknownStaysWhereItIs) {
  MakeManager();
  auto* tpl = MakeTemplate();
  auto* a = Get(tpl);
  // AddToPool just overwrites the id on the copy; the real pool still lists it as in use.
  a->GetComponent<PooledObject>()->AddToPool(tpl->InstanceId() + 100000);  // a pool this manager never made
  Release(a);
  EXPECT_EQ(log.CountContaining("Releasing used object but no pool found"), 1);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform().parent(), &root->transform());
  // The release stopped before touching any list, so restoring the id makes the copy and its pool
  // agree again before teardown.
  a->GetComponent<PooledObject>()->AddToPool(tpl->InstanceId());
}

TEST_F(PoolsTest, PreloadingFillsPoolsAtStartUp) {
  auto* coin = MakeTemplate("Coin");
  auto* rock = MakeTemplate("Rock");
  auto* po = coin->GetComponent<PooledObject>();
  // The coin entries add up to 2 + 1 = 3 copies in one pool, and the rock entry with 0 creates a
  // pool without copies.
  PoolsManager* m = MakeManager({{po, 2}, {rock->GetComponent<PooledObject>(), 0}, {po, 1}});
  const auto* coins = PoolOf(m, coin);
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->totalObjectsCount, 3);  // the same template twice: both counts
  EXPECT_EQ(coins->freeObjects.size(), 3u);
  EXPECT_TRUE(coins->usedObjets.empty());
  const auto* rocks = PoolOf(m, rock);
  ASSERT_NE(rocks, nullptr);  // registered, no copies
  EXPECT_EQ(rocks->totalObjectsCount, 0);
  ASSERT_EQ(container->transform().childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    auto& c = container->transform().GetChild(i)->gameObject();
    EXPECT_EQ(c.name(), "Coin_" + std::to_string(i));
    EXPECT_FALSE(c.activeSelf());
    EXPECT_EQ(c.GetComponent<Probe>()->awakes, 0);  // made inactive
  }
  // The next request takes the oldest preloaded copy.
  EXPECT_EQ(Get(coin)->name(), "Coin_0");

  Get(coin);
  Get(coin);
  // Together with the request above this makes four against three preloaded copies, so the last
  // one has to be instantiated.
  Get(coin);  // a fourth: peak 4
  m->SaveCurrentToPreloading();
  // Three preload entries become two, one per pool in creation order: coin with 4, rock with 0.
  ASSERT_EQ(m->preloadPrefabs.size(), 2u);
  EXPECT_EQ(m->preloadPrefabs[0].prefab.get(), po);
  EXPECT_EQ(m->preloadPrefabs[0].preloadCount, 4);
  EXPECT_EQ(m->preloadPrefabs[1].preloadCount, 0);
}

TEST_F(PoolsTest, WithoutAManagerOrPooledObjectCopiesArePlain) {
  auto* pooled = MakeTemplate("Coin");
  auto* plain = MakeTemplate("Plain", false);
  auto* a = Get(pooled);
  EXPECT_EQ(log.CountContaining("Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene"),
            1);
  // A plain copy of a poolable template keeps the id -1, and that id is what makes the release
  // below destroy it.
  EXPECT_EQ(a->GetComponent<PooledObject>()->PoolId(), -1);
  EXPECT_EQ(a->transform().localPosition(), eng::Vector3(1, 2, 3));
  auto* inactive = Get(plain, false);
  EXPECT_FALSE(inactive->activeSelf());
  // These references read as false once their objects are gone, so they can be tested after the
  // tick, when a and inactive no longer point to live objects.
  eng::ObjectRef<eng::GameObject> ra(a), rb(inactive);
  Release(a);
  Release(inactive);
  EXPECT_TRUE(ra);  // destroyed at the end of the frame
  world.Tick(0.01f);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  // With a manager, a template without PooledObject still gives a plain copy, destroyed on release.
  MakeManager();
  auto* c = Get(plain);
  eng::ObjectRef<eng::GameObject> rc(c);
  Release(c);
  world.Tick(0.01f);
  EXPECT_FALSE(rc);
}

TEST_F(PoolsTest, ReleaseAllPooledChildrenTakesInactiveOnesAndTheParentItself) {
  PoolsManager* m = MakeManager();
  auto* tpl = MakeTemplate();
  auto* holder = Get(tpl);  // a pooled copy holding more copies
  auto* inner1 = Get(tpl, false, &holder->transform());
  auto* inner2 = Get(tpl, true, &holder->transform());
  auto* freed = Get(tpl, true, &holder->transform());
  Release(freed);
  auto* plainChild = eng::GameObject::Create("Plain", &holder->transform());
  // The holder is parked along with its children, yet the inner copies are still released one by
  // one, because the list was gathered before anything moved.
  PoolsManager::ReleaseAllPooledChildren(holder->transform());
  for (auto* g : {holder, inner1, inner2}) EXPECT_FALSE(g->GetComponent<PooledObject>()->Used()) << g->name();
  // The earlier release of freed gives one, and holder, inner1 and inner2 give the other three.
  EXPECT_EQ(PoolOf(m, tpl)->freeObjects.size(), 4u);
  EXPECT_EQ(log.CountContaining("Releasing a non used object"), 0);   // the free one was skipped
  EXPECT_EQ(plainChild->transform().parent(), &holder->transform());  // not pooled: untouched
}

TEST_F(PoolsTest, ClearChildrenEmptiesANodeOfPooledAndPlainChildren) {
  PoolsManager* m = MakeManager();
  auto* tpl = MakeTemplate();
  auto* node = eng::GameObject::Create("Node");
  auto* a = Get(tpl, true, &node->transform());
  auto* plain = eng::GameObject::Create("Plain", &node->transform());
  auto* deep = Get(tpl, false, &plain->transform());  // a pool copy under a plain child
  eng::ObjectRef<eng::GameObject> rp(plain);
  Pooling::TransformExtensions::ClearChildren(node->transform());
  // Already inactive before the tick, although its destruction is still pending.
  EXPECT_FALSE(plain->activeSelf());
  world.Tick(0.01f);
  EXPECT_EQ(node->transform().childCount(), 0);
  EXPECT_FALSE(rp);
  // Both a, a direct child, and deep, one level further down, went back to the pool.
  EXPECT_EQ(PoolOf(m, tpl)->freeObjects.size(), 2u);
  EXPECT_EQ(a->transform().parent(), &container->transform());
  EXPECT_EQ(deep->transform().parent(), &container->transform());  // saved from its parent's destruction
  EXPECT_FALSE(log.Contains("destroyed whereas not ready"));
}

TEST_F(PoolsTest, DestroyingACopyDirectlyWarnsAndThePoolForgetsIt) {
  PoolsManager* m = MakeManager();
  auto* tpl = MakeTemplate();
  auto* a = Get(tpl);
  auto* b = Get(tpl);
  Release(b);
  eng::Destroy(a);
  // At this point a is in use and b is free, so both lists lose a copy the pool did not release
  // itself.
  eng::Destroy(b);
  world.Tick(0.01f);
  EXPECT_EQ(log.CountContaining("Pooled object Coin_0destroyed whereas not ready. You should not destroy a pooled , "
                                "but use the PoolsManager"),
            1);
  EXPECT_TRUE(PoolOf(m, tpl)->usedObjets.empty());
  // The dead free copy is skipped: a new one is made.
  EXPECT_EQ(Get(tpl)->name(), "Coin_2");
}

TEST_F(PoolsTest, ASecondManagerWarnsStaysUnregisteredAndStillBuildsItsPools) {
  PoolsManager* first = MakeManager({}, "First");
  auto* tpl = MakeTemplate();
  // The second manager preloads from the same template, so its two copies must land in its own
  // pool and leave the first manager without one.
  PoolsManager* second = MakeManager({{tpl->GetComponent<PooledObject>(), 2}}, "Second");
  EXPECT_EQ(log.CountContaining("There is more than one instance of type Ovix::MoxaToolkit::Pooling::PoolsManager"), 1);
  EXPECT_EQ(PoolsManager::Instance(), first);
  ASSERT_NE(PoolOf(second, tpl), nullptr);
  EXPECT_EQ(PoolOf(second, tpl)->freeObjects.size(), 2u);
  EXPECT_EQ(PoolOf(first, tpl), nullptr);
  // Once the first is gone, the next one created registers itself.
  eng::DestroyImmediate(&first->gameObject());
  // The second manager is still alive but does not move up: registration happens at creation.
  EXPECT_EQ(PoolsManager::Instance(), nullptr);
  PoolsManager* third = MakeManager({}, "Third");
  EXPECT_EQ(PoolsManager::Instance(), third);
}

// DelayReleaseObject only returns a routine, so some component has to start it; this one does.
struct Releaser : eng::Behaviour {
  eng::ObjectRef<eng::GameObject> target;
  void Go(float delay) { StartCoroutine(PoolsManager::DelayReleaseObject(target, delay)); }
};

TEST_F(PoolsTest, DelayReleaseWaitsInGameTime) {
  PoolsManager* m = MakeManager();
  auto* tpl = MakeTemplate();
  auto* a = Get(tpl);
  auto* r = root->AddComponent<Releaser>();
  r->target = a;
  r->Go(0.5f);
  // Twenty steps of 0.02 stop short of the 0.5 s delay. The ten steps that follow bring the total
  // to 0.6 s, past it.
  world.Run(20, 0.02f);  // 0.4 s
  EXPECT_TRUE(a->GetComponent<PooledObject>()->Used());
  world.Run(10, 0.02f);
  EXPECT_FALSE(a->GetComponent<PooledObject>()->Used());
  EXPECT_EQ(PoolOf(m, tpl)->freeObjects.size(), 1u);
}

}  // namespace

namespace {
// Logs its object's name on every reset and release, in call order.
struct NamedListener : eng::Behaviour, Pooling::PooledObjectListener {
  // Null until a test sets it, and a reset before that records nothing.
  std::vector<std::string>* log = nullptr;
  void OnReset() override {
    if (log) log->push_back(gameObject().name());
  }
  // Pure virtual in the interface, so it needs a body; the tests compare resets alone.
  void OnRelease() override {}
};
}  // namespace

TEST_F(PoolsTest, TheListenerCacheFollowsChangesToTheCopysTree) {
  MakeManager();
  auto* tpl = MakeTemplate();
  auto* copy = Get(tpl);
  Release(copy);
  // Hides the fixture's log capture of the same name for the rest of this test.
  std::vector<std::string> log;
  auto listen = [&log](eng::GameObject* g) { g->AddComponent<NamedListener>()->log = &log; };
  auto* child = copy->transform().Find("Child");
  ASSERT_NE(child, nullptr);
  // The copy has been handed out and released once already, so its listener list was built without
  // these two.
  listen(copy);
  listen(&child->gameObject());
  ASSERT_EQ(Get(tpl), copy);
  EXPECT_EQ(log, (std::vector<std::string>{copy->name(), "Child"})) << "components added after the last use";

  // A grandchild moved in, a listener removed, a child reordered: each is seen on the next use.
  auto* outside = eng::GameObject::Create("Outside");
  listen(outside);
  // Now a child of Child, two levels below the copy's root.
  outside->transform().SetParent(child);
  eng::DestroyImmediate(copy->GetComponent<NamedListener>());
  auto* second = eng::GameObject::Create("Second", &copy->transform());
  listen(second);
  // Moves it ahead of Child, so the expected order changes without any listener being added or
  // removed.
  second->transform().SetAsFirstSibling();
  Release(copy);
  log.clear();
  ASSERT_EQ(Get(tpl), copy);
  // Parents come before their children and siblings follow their order: Second, then Child, then
  // Outside below it. The root's name is missing because its listener was destroyed.
  EXPECT_EQ(log, (std::vector<std::string>{"Second", "Child", "Outside"}));

  // Moving a node out of the tree removes its listener from the next call.
  outside->transform().SetParent(&root->transform());
  Release(copy);
  log.clear();
  ASSERT_EQ(Get(tpl), copy);
  EXPECT_EQ(log, (std::vector<std::string>{"Second", "Child"}));
}

TEST_F(PoolsTest, GettingAndReleasingAWarmCopyAllocatesNothing) {
  MakeManager();
  auto* tpl = MakeTemplate();
  // Twenty nodes, a listener on each.
  eng::Transform* parent = &tpl->transform();
  for (int i = 0; i < 18; ++i) {
    auto* g = eng::GameObject::Create("N", parent);
    g->AddComponent<Probe>();
    // Every sixth node sends the next one back to the root, giving three chains of six. With the
    // root and its Child that makes the twenty nodes.
    if (i % 6 == 5)
      parent = &tpl->transform();
    else
      parent = &g->transform();
  }
  for (int i = 0; i < 2; ++i) Release(Get(tpl));  // warm: the copy and every list exist
  // Starts counting after the warm-up, so making the copy, building its name and growing the lists
  // are left out.
  eng::testing::AllocationCounter count;
  eng::GameObject* copy = nullptr;
  for (int i = 0; i < 10; ++i) {
    copy = Get(tpl);
    Release(copy);
  }
  // The lists keep their capacity when emptied, and the listener list is not rebuilt while the
  // tree stays the same.
  EXPECT_EQ(count.allocations(), 0);
  auto* probe = copy->GetComponent<Probe>();
  // Two warm-up rounds plus ten counted ones. All twelve reached the same copy, so none of the
  // requests made a new one.
  EXPECT_EQ(probe->resets, 12);
  EXPECT_EQ(probe->releases, 12);
}
