// bench-deps: engine_core
// Engine core figures: template copies, per-frame dispatch, events, routine resumption.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"

using namespace eng;

namespace {
// Gives a copy several kinds of field to handle: plain values, an object reference and a list with
// its own heap storage.
struct Payload : Behaviour {
  float speed = 1;
  Vector3 dir{0, 0, 1};
  ObjectRef<GameObject> target;
  std::vector<int> list{1, 2, 3};
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("speed", speed);
    v("dir", dir);
    v("target", target);
    v("list", list);
  }
};
struct Tick : Behaviour {
  int n = 0;
  void Update() override { ++n; }
};
// The routine never ends: each resumption adds one and waits for the next frame again.
struct Looper : Behaviour {
  int64_t n = 0;
  Routine Loop() {
    for (;;) {
      co_await NextFrame{};
      ++n;
    }
  }
};

// Builds a tree with up to three children per node, in the asset scene rather than among the live
// objects. Node i hangs under node (i - 1) / 3, so 1 to 3 go under the root and 4 to 6 under node
// 1; a parent is therefore in the list before its children.
GameObject* BuildTemplate(World& w, int nodes) {
  auto* root = GameObject::CreateIn(w.assetScene(), "T");
  std::vector<GameObject*> all{root};
  for (int i = 1; i < nodes; ++i) {
    auto* parent = all[static_cast<size_t>(i - 1) / 3];
    std::string name = "N";
    name += std::to_string(i);
    all.push_back(GameObject::Create(name, &parent->transform()));
  }
  // Each node gets three payloads that refer to the next node, the last one wrapping round to the
  // root, so every reference stays inside the copied tree. Fifty nodes make 150 components.
  for (size_t i = 0; i < all.size(); ++i)
    for (int c = 0; c < 3; ++c) all[i]->AddComponent<Payload>()->target = all[(i + 1) % all.size()];
  return root;
}
}  // namespace

static void BM_InstantiateTemplate50(benchmark::State& state) {
  World w;
  GameObject* tpl = BuildTemplate(w, 50);
  for (auto _ : state) {
    GameObject* copy = Instantiate(*tpl);
    benchmark::DoNotOptimize(copy);
    // Destroyed at once so that copies do not pile up; the figure therefore covers a copy and its
    // destruction.
    w.DestroyImmediate(copy);
  }
}
BENCHMARK(BM_InstantiateTemplate50);

// Off and on again for a live 20-node tree with a behaviour on every node.
static void BM_SetActiveToggle20(benchmark::State& state) {
  World w;
  auto* root = GameObject::Create("Root");
  std::vector<GameObject*> all{root};
  for (int i = 1; i < 20; ++i)
    all.push_back(GameObject::Create("N", &all[static_cast<size_t>(i - 1) / 3]->transform()));
  for (auto* g : all) g->AddComponent<Tick>();
  // One frame before timing keeps first-frame work out of the figure.
  w.Tick(0.0f);
  for (auto _ : state) {
    // One iteration is both switches, off and on, over the 20 behaviours.
    root->SetActive(false);
    root->SetActive(true);
  }
  benchmark::DoNotOptimize(root);
}
BENCHMARK(BM_SetActiveToggle20);

static void BM_UpdateDispatch10k(benchmark::State& state) {
  World w;
  for (int i = 0; i < 10000; ++i) GameObject::Create("B")->AddComponent<Tick>();
  w.Tick(0.0f);
  for (auto _ : state) w.Tick(0.0f);  // zero delta: Update only, no fixed steps
}
BENCHMARK(BM_UpdateDispatch10k);

static void BM_EventInvoke(benchmark::State& state) {
  struct L : Object {
    int n = 0;
    void On(int v) { n += v; }
  } ls[8];
  Event<int> e;
  for (auto& l : ls) e.Add(Bind(&l, &L::On));
  for (auto _ : state) e.Invoke(1);
  // Using a listener's total keeps the compiler from dropping the additions. One iteration calls
  // all eight listeners.
  benchmark::DoNotOptimize(ls[0].n);
}
BENCHMARK(BM_EventInvoke);

static void BM_RoutineResume10k(benchmark::State& state) {
  World w;
  auto* go = GameObject::Create("R");
  // All the routines run on one object, each on its own component, so a tick measures 10,000
  // resumptions and not a walk over many objects.
  for (int i = 0; i < 10000; ++i) {
    auto* l = go->AddComponent<Looper>();
    l->StartCoroutine(l->Loop());
  }
  for (auto _ : state) w.Tick(0.0f);
}
BENCHMARK(BM_RoutineResume10k);

// Lookups on an object with a dozen components: an exact type at the end of the list, a base
// class matched through a derived component, a miss, and a service fetch.
struct Probe0 : Behaviour {};
struct Probe1 : Behaviour {};
struct Probe2 : Behaviour {};
struct ProbeBase : Behaviour {};
struct ProbeDerived : ProbeBase {};
struct Absent : Behaviour {};
struct BenchService {
  int n = 0;
};

static void BM_GetComponent(benchmark::State& state) {
  World w;
  auto* go = GameObject::Create("G");
  for (int i = 0; i < 4; ++i) {
    go->AddComponent<Probe0>();
    go->AddComponent<Probe1>();
    go->AddComponent<Probe2>();
  }
  go->AddComponent<ProbeDerived>();
  go->AddComponent<Tick>();
  // The reported time is the sum of three lookups: two that succeed and one that finds nothing.
  for (auto _ : state) {
    benchmark::DoNotOptimize(go->GetComponent<Tick>());
    benchmark::DoNotOptimize(go->GetComponent<ProbeBase>());
    benchmark::DoNotOptimize(go->GetComponent<Absent>());
  }
}
BENCHMARK(BM_GetComponent);

static void BM_WorldService(benchmark::State& state) {
  World w;
  // Fetched once before timing, so that any first-use cost stays out of the loop.
  w.Service<BenchService>();
  for (auto _ : state) benchmark::DoNotOptimize(&w.Service<BenchService>());
}
BENCHMARK(BM_WorldService);

BENCHMARK_MAIN();
