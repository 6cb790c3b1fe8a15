/*
 * Checks how Event and Delegate behave when subscribers, their owners or the event itself change,
 * above all during a raise. Handlers add to counters or a log, so the final numbers show which
 * handler ran in which raise. The last groups also count heap allocations and check that clearing
 * mid-raise lets the raise finish.
 */
#include "engine/core/event.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/testing/alloc_counter.h"

using namespace eng;

namespace {
struct Listener : Object {
  int hits = 0;
  void OnHit(int v) { hits += v; }
  void Other(int) {}
};
}  // namespace

TEST(Event, RemoveThenAddOfTheSameBoundMethodSubscribesOnce) {
  Event<int> e;
  Listener l;
  for (int i = 0; i < 3; ++i) {
    // The first Remove finds nothing; later ones match by object and method. Without that equality
    // three entries would remain and Invoke(2) would give 6 hits.
    e.Remove(Bind(&l, &Listener::OnHit));
    e.Add(Bind(&l, &Listener::OnHit));
  }
  e.Invoke(2);
  EXPECT_EQ(l.hits, 2);
  EXPECT_EQ(e.Count(), 1u);
  EXPECT_FALSE(Bind(&l, &Listener::OnHit) == Bind(&l, &Listener::Other));
  Listener l2;
  EXPECT_FALSE(Bind(&l, &Listener::OnHit) == Bind(&l2, &Listener::OnHit));
}

TEST(Event, HandlersMayUnsubscribeThemselvesOrOthersWhileRaised) {
  Event<> e;
  int a = 0, b = 0, c = 0;
  // Declared before they are assigned because the lambdas refer to them. Copies of a lambda
  // delegate share its id, so Remove(da) finds the copy stored in the event.
  Delegate<> da, db, dc;
  da = Delegate<>([&] {
    ++a;
    e.Remove(da);  // itself
    e.Remove(db);  // another, later in the list
  });
  db = Delegate<>([&] { ++b; });
  dc = Delegate<>([&] {
    ++c;
    e.Add(Delegate<>([&] { c += 100; }));  // added during the raise: runs from the next one
  });
  e.Add(da);
  e.Add(db);
  e.Add(dc);
  e.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1) << "a raise runs the subscribers present when it began";
  EXPECT_EQ(c, 1);
  EXPECT_EQ(e.Count(), 2u) << "dc and the one it added";
  e.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  // The first raise leaves c at 1. In the second, dc makes it 2 and the handler added earlier
  // makes it 102; the one dc adds this time waits.
  EXPECT_EQ(c, 102);
}

TEST(Event, ANestedRaiseSkipsWhatWasRemovedBeforeItBegan) {
  Event<int> e;
  std::vector<std::string> log;
  Delegate<int> first, second;
  first = Delegate<int>([&](int depth) {
    log.push_back("first" + std::to_string(depth));
    if (depth == 0) {
      e.Remove(second);
      // The outer raise has serial 1, so second is marked as removed at 1. The nested raise has
      // serial 2 and skips it, while the outer one still runs it.
      e.Invoke(1);  // begins after the removal: second does not run in it
    }
  });
  second = Delegate<int>([&](int depth) { log.push_back("second" + std::to_string(depth)); });
  e.Add(first);
  e.Add(second);
  e.Invoke(0);
  EXPECT_EQ(log, (std::vector<std::string>{"first0", "first1", "second0"}));
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, HandlersOwnedByDestroyedObjectsAreSkipped) {
  World w;
  struct Target : Behaviour {
    int n = 0;
    void Ping() { ++n; }
  };
  Event<> e;
  auto* go = GameObject::Create("T");
  auto* t = go->AddComponent<Target>();
  int lambdaHits = 0, unowned = 0;
  e.Add(Bind(t, &Target::Ping));
  e.Add(t, [&lambdaHits] { ++lambdaHits; });
  e.Add([&unowned] { ++unowned; });
  e.Invoke();
  EXPECT_EQ(t->n, 1);
  EXPECT_EQ(lambdaHits, 1);
  // Destroys t along with its object, so the checks below read only local counters.
  w.DestroyImmediate(go);
  e.Invoke();  // the bound method must not run on freed memory (the sanitizer build checks)
  EXPECT_EQ(lambdaHits, 1) << "a lambda given an owner dies with it";
  EXPECT_EQ(unowned, 2) << "the handler after them still runs";
}

TEST(Event, AHandlerMayDestroyTheEventItIsRaisedFrom) {
  struct Holder {
    Event<> changed;
  };
  auto holder = std::make_unique<Holder>();
  int after = 0;
  // The event's destructor flags the raise record on Invoke's stack, which lets Invoke return
  // without touching the freed handler list.
  holder->changed.Add([&holder] { holder.reset(); });
  holder->changed.Add([&after] { ++after; });
  holder->changed.Invoke();
  EXPECT_EQ(holder, nullptr);
  EXPECT_EQ(after, 0) << "the raise stops with its event";
}

TEST(Event, RaisingAllocatesNothingEvenWhenHandlersResubscribe) {
  Event<int> e;
  Listener ls[8];
  for (auto& l : ls) e.Add(Bind(&l, &Listener::OnHit));
  // A handler that unsubscribes and subscribes again on every raise, as OnDisable/OnEnable pairs do.
  Listener churn;
  Delegate<int> self;
  self = Delegate<int>(&churn, [&](int) {
    // During a raise this marks the old entry and queues the new one; both lists settle
    // afterwards, so they return to the same size and reuse their capacity.
    e.Remove(self);
    e.Add(self);
  });
  e.Add(self);
  e.Invoke(1);  // the first raise may size the lists
  eng::testing::AllocationCounter count;
  for (int i = 0; i < 100; ++i) e.Invoke(1);
  EXPECT_EQ(count.allocations(), 0);
  // One warm-up raise plus 100 counted ones, each adding 1. The 9 entries below are the eight
  // listeners and self.
  EXPECT_EQ(ls[0].hits, 101);
  EXPECT_EQ(e.Count(), 9u);
  // Subscribing a bound method needs no heap block either, once the list has room.
  e.Remove(Bind(&ls[0], &Listener::OnHit));
  // Restarted after the removal, so that only the Add is measured.
  count.Restart();
  e.Add(Bind(&ls[0], &Listener::OnHit));
  EXPECT_EQ(count.allocations(), 0);
}

TEST(Event, ClearDuringARaiseFinishesItAndEmptiesTheEvent) {
  Event<> e;
  int a = 0, b = 0;
  e.Add([&] {
    ++a;
    // Entries are only marked while the raise runs, so the second handler still gets its call;
    // they are erased when it ends.
    e.Clear();
  });
  e.Add([&] { ++b; });
  e.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(e.Empty());
  e.Invoke();
  EXPECT_EQ(a, 1);
}
