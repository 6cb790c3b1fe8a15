#include "engine/core/event.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace eng;

namespace {
struct Listener {
  int hits = 0;
  void OnHit(int v) { hits += v; }
  void Other(int) {}
};
}  // namespace

TEST(Event, RemoveThenAddOfTheSameBoundMethodSubscribesOnce) {
  Event<int> e;
  Listener l;
  for (int i = 0; i < 3; ++i) {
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
  EXPECT_EQ(b, 1) << "the raise iterates the snapshot taken when it began";
  EXPECT_EQ(c, 1);
  e.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 102);
}

TEST(Event, HandlersBoundToDestroyedObjectsAreSkipped) {
  World w;
  struct Target : Behaviour {
    int n = 0;
    void Ping() { ++n; }
  };
  Event<> e;
  auto* go = GameObject::Create("T");
  auto* t = go->AddComponent<Target>();
  e.Add(Bind(t, &Target::Ping));
  e.Invoke();
  EXPECT_EQ(t->n, 1);
  w.DestroyImmediate(go);
  e.Invoke();  // must not touch freed memory
  SUCCEED();
}
