// bench-deps: toolkit_pooling toolkit_random
// Pool reuse against plain copying for one 20-node template, and the weighted draw.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/core/instantiate.h"
#include "toolkit/pooling/pooled_object.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/random/random_pool_element.h"
#include "toolkit/random/random_pool_utils.h"
#include "toolkit/random/seeded_random.h"

namespace {

using namespace Ovix::MoxaToolkit;

// A component with a few stored fields, so copying does real field work.
struct Payload : eng::Behaviour {
  float a = 1, b = 2;
  eng::Vector3 v{1, 2, 3};
  eng::ObjectRef<eng::GameObject> link;
  template <class V>
  void Reflect(V& r) {
    eng::Behaviour::Reflect(r);
    r("a", a);
    r("b", b);
    r("v", v);
    r("link", link);
  }
};

// Root + 19 descendants (a root with 3 branches of 6 nested nodes and one leaf), each with a
// Payload; the root carries the PooledObject.
eng::GameObject* MakeTemplate(eng::World& world) {
  eng::GameObject* root = eng::GameObject::CreateIn(world.assetScene(), "Tpl");
  root->AddComponent<Pooling::PooledObject>();
  root->AddComponent<Payload>();
  int made = 1;
  for (int b = 0; b < 3; ++b) {
    eng::Transform* parent = &root->transform();
    for (int d = 0; d < 6; ++d, ++made) {
      auto* go = eng::GameObject::Create("N", parent);
      go->AddComponent<Payload>()->link = root;
      parent = &go->transform();
    }
  }
  eng::GameObject::Create("Leaf", &root->transform())->AddComponent<Payload>();
  ++made;
  if (made != 20) std::abort();
  return root;
}

void BM_PoolGetRelease(benchmark::State& state) {
  eng::Debug::SetStderrEnabled(false);
  eng::World world;
  auto* managerGo = eng::GameObject::Create("Pools");
  auto* container = eng::GameObject::Create("Container");
  managerGo->SetActive(false);
  auto* manager = managerGo->AddComponent<Pooling::PoolsManager>();
  manager->poolsContainer = &container->transform();
  managerGo->SetActive(true);
  auto* tpl = MakeTemplate(world);
  auto* parent = eng::GameObject::Create("Parent");
  auto* po = tpl->GetComponent<Pooling::PooledObject>();
  // Warm: the first request creates the copy.
  Pooling::PoolsManager::ReleaseObject(&Pooling::PoolsManager::InstantiatePrefab(po, &parent->transform(),
                                                                                 eng::Vector3(0),
                                                                                 eng::Quaternion(1, 0, 0, 0), true)
                                            ->gameObject());
  for (auto _ : state) {
    auto* copy = Pooling::PoolsManager::InstantiatePrefab(po, &parent->transform(), eng::Vector3(1, 2, 3),
                                                          eng::Quaternion(1, 0, 0, 0), true);
    Pooling::PoolsManager::ReleaseObject(&copy->gameObject());
    benchmark::DoNotOptimize(copy);
  }
  world.NotifyQuit();  // the pools clear their copies before the scene goes
  world.Tick(0.0f);
  eng::Debug::SetStderrEnabled(true);
}
BENCHMARK(BM_PoolGetRelease);

void BM_InstantiateDestroy(benchmark::State& state) {
  eng::World world;
  auto* tpl = MakeTemplate(world);
  auto* parent = eng::GameObject::Create("Parent");
  for (auto _ : state) {
    eng::GameObject* copy = eng::Instantiate(*tpl, &parent->transform());
    copy->transform().set_localPosition(eng::Vector3(1, 2, 3));
    eng::Destroy(copy);
    world.Tick(0.0f);  // the frame end, where the copy is really destroyed
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_InstantiateDestroy);

// The frame cost alone, to subtract from BM_InstantiateDestroy.
void BM_EmptyTick(benchmark::State& state) {
  eng::World world;
  MakeTemplate(world);
  eng::GameObject::Create("Parent");
  for (auto _ : state) world.Tick(0.0f);
}
BENCHMARK(BM_EmptyTick);

struct Elem : RandomPoolElement<int> {};

void BM_WeightedDraw(benchmark::State& state) {
  std::vector<Elem> pool(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < pool.size(); ++i) {
    pool[i].element = static_cast<int>(i);
    pool[i].weight = static_cast<int>(1 + i % 7);
  }
  SeededRandom random(1234);
  for (auto _ : state) benchmark::DoNotOptimize(RandomPoolUtils::DrawElementFromPool(random, pool));
}
BENCHMARK(BM_WeightedDraw)->Arg(4)->Arg(16)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
