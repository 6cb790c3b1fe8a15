/*
 * Pins down when lifecycle callbacks run and in which order: on adding components, toggling
 * activity, ticking frames, instantiating and destroying. Recorder behaviours append each callback
 * to a log that the test compares with the expected sequence, while Counter behaviours tally
 * enables, disables and updates. Later tests change the tree from inside callbacks and check that
 * it stays consistent, and the last one counts allocations. Each test builds its own World and
 * drives it by hand with Tick or Run, so nothing advances between checks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/testing/alloc_counter.h"

using namespace eng;

namespace {
// Records every callback as "<object>.<Callback>" in a log shared by the test.
struct Recorder : Behaviour {
  // Not owned. While it is null, callbacks are dropped without a trace, which Rec relies on.
  std::vector<std::string>* log = nullptr;
  void Add(const char* what) {
    if (log) log->push_back(gameObject().name() + "." + what);
  }
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override { Add("Update"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
};

// On an active object, Awake and OnEnable have already run with a null log by the time
// AddComponent returns, so Start is the first callback recorded. Tests that need the earlier ones
// use EarlyRecorder.
Recorder* Rec(GameObject* go, std::vector<std::string>& log) {
  auto* r = go->AddComponent<Recorder>();
  r->log = &log;  // set after Awake: only later callbacks are seen
  return r;
}

// Keeps the entries that end in cb, in log order. The leading dot matters for ".Update": plain
// "Update" would also match "A.FixedUpdate" and "A.LateUpdate", while ".Update" matches only
// "A.Update".
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& cb) {
  std::vector<std::string> out;
  for (auto& l : log)
    if (l.size() > cb.size() && l.compare(l.size() - cb.size(), cb.size(), cb) == 0) out.push_back(l);
  return out;
}

// A recorder whose log is known before Awake (for creation-time callbacks).
std::vector<std::string>* g_pending = nullptr;
// AddComponent constructs the component before attaching it, and attaching is what may run Awake,
// so a log taken in the constructor is there in time. g_pending must be set before the component
// is created.
struct EarlyRecorder : Recorder {
  EarlyRecorder() { log = g_pending; }
};
}  // namespace

TEST(Lifecycle, AddComponentToActiveObjectRunsAwakeThenOnEnableAtOnceAndStartBeforeFirstUpdate) {
  std::vector<std::string> log;  // outlives the world, which logs OnDestroy
  World w;
  g_pending = &log;
  auto* go = GameObject::Create("A");
  go->AddComponent<EarlyRecorder>();
  EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  w.Tick(0.01f);
  // A fatal check, because the lines below index the log and would read past its end if the tick
  // had recorded too little.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[2], "A.Start");
  EXPECT_EQ(log[3], "A.FixedUpdate");
  EXPECT_EQ(Only(log, ".Update").size(), 1u);
  // Cleared because the log is local to this test: an EarlyRecorder made by a later test would
  // otherwise pick up a pointer to a dead vector.
  g_pending = nullptr;
}

TEST(Lifecycle, ActivationAndDeactivationWalkParentsBeforeChildren) {
  std::vector<std::string> log;  // outlives the world, which logs OnDestroy
  World w;
  auto* parent = GameObject::Create("P");
  auto* child = GameObject::Create("C", &parent->transform());
  auto* grandchild = GameObject::Create("G", &child->transform());
  // Deactivated before any recorder is added, so the first activation of the whole tree happens in
  // a single SetActive call and its order can be read from the log.
  parent->SetActive(false);
  g_pending = &log;
  parent->AddComponent<EarlyRecorder>();
  child->AddComponent<EarlyRecorder>();
  grandchild->AddComponent<EarlyRecorder>();
  EXPECT_TRUE(log.empty()) << "inactive objects run nothing";
  parent->SetActive(true);
  // Each object finishes both Awake and OnEnable before the walk goes down to its child; it is not
  // all Awakes first and then all OnEnables.
  EXPECT_EQ(log, (std::vector<std::string>{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "G.Awake", "G.OnEnable"}));
  log.clear();
  child->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"C.OnDisable", "G.OnDisable"}));
  log.clear();
  child->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"C.OnEnable", "G.OnEnable"})) << "Awake runs only once";
  log.clear();
  w.DestroyImmediate(parent);
  // Destruction takes two passes, each parents first: the whole tree is disabled before the first
  // OnDestroy runs. A callback in OnDestroy can therefore count on its children being disabled
  // already.
  EXPECT_EQ(log, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "G.OnDisable", "P.OnDestroy", "C.OnDestroy",
                                           "G.OnDestroy"}));
  g_pending = nullptr;
}

TEST(Lifecycle, CallbacksOfOneKindRunInCreationOrder) {
  std::vector<std::string> log;  // outlives the world, which logs OnDestroy
  World w;
  // B is made before A, and C is a child of A, so the expected B, A, C cannot come from sorting by
  // name.
  auto* b = GameObject::Create("B");
  auto* a = GameObject::Create("A");
  Rec(b, log);
  Rec(a, log);
  auto* c = GameObject::Create("C", &a->transform());
  Rec(c, log);
  w.Tick(1.0f / 60);
  EXPECT_EQ(Only(log, "Start"), (std::vector<std::string>{"B.Start", "A.Start", "C.Start"}));
  EXPECT_EQ(Only(log, ".Update"), (std::vector<std::string>{"B.Update", "A.Update", "C.Update"}));
  EXPECT_EQ(Only(log, "LateUpdate"), (std::vector<std::string>{"B.LateUpdate", "A.LateUpdate", "C.LateUpdate"}));
}

TEST(Lifecycle, DisabledBehaviourIsAwokenButNotEnabledOrUpdated) {
  std::vector<std::string> log;  // outlives the world, which logs OnDestroy
  World w;
  auto* go = GameObject::Create("A");
  go->SetActive(false);
  g_pending = &log;
  auto* r = go->AddComponent<EarlyRecorder>();
  // Disabled while the object is still inactive, so the activation below meets a behaviour that is
  // already off. It gets Awake alone, and even two frames bring no Start.
  r->set_enabled(false);
  go->SetActive(true);
  w.Run(2);
  EXPECT_EQ(log, (std::vector<std::string>{"A.Awake"}));
  // Enabling runs OnEnable for the first time; the Start that was held back follows in the next
  // tick, without a second Awake.
  r->set_enabled(true);
  w.Tick(1.0f / 60);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[1], "A.OnEnable");
  EXPECT_EQ(log[2], "A.Start");
  g_pending = nullptr;
}

TEST(Lifecycle, InstantiatedInactiveTemplateRunsNothingUntilActivated) {
  std::vector<std::string> log;  // outlives the world, which logs OnDestroy
  World w;
  g_pending = &log;
  auto* tpl = GameObject::CreateIn(w.assetScene(), "T");
  tpl->AddComponent<EarlyRecorder>();  // templates never run callbacks
  auto* child = GameObject::Create("K", &tpl->transform());
  child->AddComponent<EarlyRecorder>();
  tpl->SetActive(false);
  EXPECT_TRUE(log.empty());
  // The recorders' log pointer is not a reflected field, so the copies do not inherit it. They
  // take it from g_pending in their constructor, which is why it stays set across this call.
  GameObject* copy = Instantiate(*tpl);
  EXPECT_EQ(copy->name(), "T(Clone)");
  EXPECT_FALSE(copy->activeSelf());
  w.Run(3);
  EXPECT_TRUE(log.empty()) << "an inactive copy runs no Awake/OnEnable/Start";
  copy->SetActive(true);
  // Only the root of the copy is renamed, so the child still logs as K.
  EXPECT_EQ(log, (std::vector<std::string>{"T(Clone).Awake", "T(Clone).OnEnable", "K.Awake", "K.OnEnable"}));
  w.Tick(1.0f / 60);
  EXPECT_EQ(Only(log, "Start"), (std::vector<std::string>{"T(Clone).Start", "K.Start"}));
  g_pending = nullptr;
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoNull) {
  std::vector<std::string> log;  // outlives the world, which logs OnDestroy
  World w;
  struct Killer : Behaviour {
    GameObject* victim = nullptr;
    bool victimAliveAfterDestroy = false;
    void Update() override {
      if (!victim) return;
      // The handle is made after the Destroy call and must still read alive, which shows that
      // destruction waits. Clearing victim afterwards keeps later frames from using a pointer to a
      // destroyed object.
      Destroy(victim);
      ObjectRef<GameObject> r(victim);
      victimAliveAfterDestroy = static_cast<bool>(r);
      victim = nullptr;
    }
  };
  auto* killer = GameObject::Create("K")->AddComponent<Killer>();
  auto* v = GameObject::Create("V");
  Rec(v, log);
  ObjectRef<GameObject> ref(v);
  // A handle to a component is tracked as well as one to its object, because destroying the object
  // has to end the life of both.
  ObjectRef<Recorder> compRef(v->GetComponent<Recorder>());
  killer->victim = v;
  w.Tick(1.0f / 60);
  EXPECT_TRUE(killer->victimAliveAfterDestroy);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(compRef);
  // The victim's LateUpdate still ran in the frame it was destroyed in.
  EXPECT_EQ(Only(log, "LateUpdate").size(), 1u);
  EXPECT_EQ(log.back(), "V.OnDestroy");

  auto* now = GameObject::Create("N");
  ObjectRef<GameObject> nowRef(now);
  // Unlike Destroy, this takes effect before the call returns: the handle is dead and the scene no
  // longer lists the root, with no tick in between.
  w.DestroyImmediate(now);
  EXPECT_FALSE(nowRef);
  EXPECT_EQ(w.scene().FindRoot("N"), nullptr);
}

TEST(Lifecycle, DestroyWithDelayWaitsScaledTime) {
  World w;
  auto* go = GameObject::Create("D");
  ObjectRef<GameObject> ref(go);
  w.Destroy(go, 0.5f);
  w.Run(20, 0.02f);  // 0.4 s
  EXPECT_TRUE(ref);
  // Six more frames bring the total to 26 * 0.02 = 0.52 s. The 25th frame would land right on 0.5
  // s, so the extra one leaves room for rounding.
  w.Run(6, 0.02f);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  World w;
  LogCapture logs;
  // The errors here are intended, so they are kept off stderr; the test reads them from the
  // capture. The setting is global and has to be switched back on after the run.
  Debug::SetStderrEnabled(false);
  struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  struct Counter : Behaviour {
    int n = 0;
    void Update() override { ++n; }
  };
  // The thrower is created first, so its Update comes before the counter's. The count of 3 shows
  // that an exception stops neither the rest of its frame nor the frames after it.
  GameObject::Create("T")->AddComponent<Thrower>();
  auto* c = GameObject::Create("C")->AddComponent<Counter>();
  w.Run(3);
  Debug::SetStderrEnabled(true);
  EXPECT_EQ(c->n, 3);
  EXPECT_EQ(logs.Count(LogType::Exception), 3);
  EXPECT_TRUE(logs.Contains("boom"));
}

TEST(Lifecycle, ComponentLookupsFollowHierarchyOrderAndActivity) {
  World w;
  auto* root = GameObject::Create("R");
  auto* a = GameObject::Create("A", &root->transform());
  auto* a1 = GameObject::Create("A1", &a->transform());
  auto* b = GameObject::Create("B", &root->transform());
  auto* ra1 = a1->AddComponent<Recorder>();
  auto* rb = b->AddComponent<Recorder>();
  auto all = root->GetComponentsInChildren<Recorder>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], ra1);  // depth-first pre-order
  EXPECT_EQ(all[1], rb);
  // A1 stays active itself but sits below an inactive object, so the default lookup skips that
  // whole branch and finds B's component. Passing true brings back A1's, which comes first in
  // pre-order.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra1);
  // The upward search starts at the object itself, so A1 finds its own component before any parent
  // is looked at.
  EXPECT_EQ(a1->GetComponentInParent<Recorder>(true), ra1);
  EXPECT_EQ(root->transform().Find("A/A1"), &a1->transform());
  EXPECT_EQ(root->transform().Find("A/Nope"), nullptr);
}

namespace {
struct Counter : Behaviour {
  int updates = 0, enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  void Update() override { ++updates; }
};
// Undoes its object's activation change from inside the callback it caused.
struct Flipper : Counter {
  // One-shot flags, each cleared before SetActive is called: that call runs the opposite callback
  // from inside this one, and a flag left set could make the two undo each other without end.
  bool undoDisable = false, undoEnable = false;
  void OnDisable() override {
    Counter::OnDisable();
    if (undoDisable) {
      undoDisable = false;
      gameObject().SetActive(true);
    }
  }
  void OnEnable() override {
    Counter::OnEnable();
    if (undoEnable) {
      undoEnable = false;
      gameObject().SetActive(false);
    }
  }
};
}  // namespace

// Runs the same scenario in both directions. The nested SetActive call changes the tree while the
// outer one is still walking it, so the child must not be left with the state that the outer call
// was about to give it.
TEST(Lifecycle, ACallbackThatUndoesItsObjectsActivationLeavesTheTreeConsistent) {
  struct Case {
    const char* name;
    bool startActive;  // the parent's state before the change the callback undoes
  };
  for (const Case& c : {Case{"OnDisable re-activates", true}, Case{"OnEnable deactivates", false}}) {
    SCOPED_TRACE(c.name);
    World w;
    auto* parent = GameObject::Create("P");
    auto* flipper = parent->AddComponent<Flipper>();
    auto* child = GameObject::Create("C", &parent->transform());
    auto* counter = child->AddComponent<Counter>();
    parent->SetActive(c.startActive);
    w.Tick(1.0f / 60);
    // Armed only now, so the setup above does not set it off. Exactly one flag is set, the one for
    // the change about to be made.
    flipper->undoDisable = c.startActive;
    flipper->undoEnable = !c.startActive;
    parent->SetActive(!c.startActive);  // undone by the callback
    EXPECT_EQ(parent->activeSelf(), c.startActive);
    EXPECT_EQ(child->activeInHierarchy(), c.startActive);
    EXPECT_EQ(counter->isActiveAndEnabled(), c.startActive);
    // Every behaviour ends with its callbacks balanced to its state, and updates exactly when active.
    for (Counter* b : {static_cast<Counter*>(flipper), counter})
      EXPECT_EQ(b->enables - b->disables, c.startActive ? 1 : 0) << b->gameObject().name();
    // Only the difference over one tick is compared, since the number of updates before it depends
    // on the case.
    const int before = counter->updates;
    w.Tick(1.0f / 60);
    EXPECT_EQ(counter->updates - before, c.startActive ? 1 : 0) << "active and enabled means it updates";
  }
}

TEST(Lifecycle, ObjectsInactiveThemselvesKeepTheirStateWhenAParentToggles) {
  World w;
  auto* root = GameObject::Create("R");
  auto* off = GameObject::Create("Off", &root->transform());
  auto* below = GameObject::Create("Below", &off->transform());
  auto* on = GameObject::Create("On", &root->transform());
  off->SetActive(false);
  auto* cOff = off->AddComponent<Counter>();
  auto* cBelow = below->AddComponent<Counter>();
  auto* cOn = on->AddComponent<Counter>();
  root->SetActive(false);
  // The pair of calls gives On a second OnEnable and one OnDisable, on top of the OnEnable it got
  // when the component was added. Off and Below stay at zero because Off is inactive itself.
  root->SetActive(true);
  EXPECT_FALSE(off->activeInHierarchy());
  EXPECT_FALSE(below->activeInHierarchy());
  EXPECT_TRUE(on->activeInHierarchy());
  EXPECT_EQ(cOff->enables + cOff->disables + cBelow->enables + cBelow->disables, 0);
  EXPECT_EQ(cOn->enables, 2);
  EXPECT_EQ(cOn->disables, 1);
  // Moving an inactive object under an active parent keeps it, and its subtree, inactive.
  off->transform().SetParent(&on->transform());
  EXPECT_FALSE(below->activeInHierarchy());
  // This is the first time Below is active all the way up its chain, so its counter is enabled
  // exactly once.
  off->SetActive(true);
  EXPECT_TRUE(below->activeInHierarchy());
  EXPECT_EQ(cBelow->enables, 1);
}

TEST(Lifecycle, ACallbackMayDestroyPartOfTheTreeBeingActivated) {
  World w;
  struct Killer : Behaviour {
    GameObject* victim = nullptr;
    void OnEnable() override {
      // The pointer is cleared so that a later OnEnable does not destroy the same object again.
      if (victim) World::Get().DestroyImmediate(victim), victim = nullptr;
    }
  };
  auto* root = GameObject::Create("R");
  auto* a = GameObject::Create("A", &root->transform());
  auto* b = GameObject::Create("B", &root->transform());
  auto* killer = a->AddComponent<Killer>();
  b->AddComponent<Counter>();
  auto* c = GameObject::Create("C", &b->transform())->AddComponent<Counter>();
  ObjectRef<Counter> cRef(c);
  root->SetActive(false);
  // Set only after the component was added, because adding it to an active object has already run
  // OnEnable once, with no victim.
  killer->victim = b;
  root->SetActive(true);  // A's OnEnable destroys B and C before their turn
  // From here on b and c dangle, so the test looks only at the handle and at the child count of
  // the root.
  EXPECT_FALSE(cRef);
  EXPECT_EQ(root->transform().childCount(), 1);
  w.Tick(1.0f / 60);
}

TEST(Lifecycle, ToggleAndSteadyFramesAllocateNothing) {
  World w;
  struct Looper : Behaviour {
    int64_t n = 0;
    // The loop has no end, but it waits for the next frame before each increment, so it gives
    // control back on every pass.
    Routine Loop() {
      for (;;) {
        co_await NextFrame{};
        ++n;
        co_await WaitForSeconds(0.01f);
      }
    }
    void Start() override { StartCoroutine(Loop()); }
  };
  auto* root = GameObject::Create("Root");
  std::vector<GameObject*> all{root};
  // Node i hangs under node (i - 1) / 3, giving up to three children each: nodes 1 to 3 under the
  // root, 4 to 6 under node 1, and node 19 under node 6.
  for (int i = 1; i < 20; ++i)
    all.push_back(GameObject::Create("N", &all[static_cast<size_t>(i - 1) / 3]->transform()));
  for (auto* g : all) g->AddComponent<Counter>();
  auto* looper = all[5]->AddComponent<Looper>();
  // Delayed destroys still waiting, and one whose time comes during the measured frames.
  auto* doomed = GameObject::Create("Doomed");
  doomed->AddComponent<Counter>();
  w.Destroy(GameObject::Create("Later"), 100.0f);
  w.Destroy(doomed, 0.05f);
  w.Run(2);  // starts run, lists reach their size
  ObjectRef<GameObject> doomedRef(doomed);

  root->SetActive(false);  // the first walk sizes the scratch lists
  root->SetActive(true);
  // Started before the counter exists, so the allocation of this routine's frame is not charged to
  // the toggle measured next.
  looper->StartCoroutine(looper->Loop());
  eng::testing::AllocationCounter count;
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(count.allocations(), 0) << "SetActive off and on of a 20-node tree";

  looper->StartCoroutine(looper->Loop());  // the routine frame itself is allocated here
  w.Tick(1.0f / 60);
  w.Tick(1.0f / 60);
  // Restarted after two ticks, so what the new routine needed to get going is left out and only
  // steady frames are counted.
  count.Restart();
  w.Run(10);
  EXPECT_EQ(count.allocations(), 0) << "steady frames with behaviours, routines and delayed destroys";
  EXPECT_FALSE(doomedRef) << "the delayed destroy happened during the measured frames";
  // Without this and the check below, zero allocations could also mean that the routine and the
  // updates had not run at all.
  EXPECT_GT(looper->n, 0);
  EXPECT_GE(all[0]->GetComponent<Counter>()->updates, 10);
}
