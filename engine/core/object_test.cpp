/*
 * Checks that an ObjectRef stops resolving once its object is dead, and that misuse of the core
 * ends the process with a readable message. Two tests hold several handles to one object, end it
 * through the world or with Kill, and expect every handle to turn null together. The last one runs
 * a table of misuses as death tests and matches what each prints.
 */
#include "engine/core/object.h"

#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace eng;

namespace {
struct Probe : Behaviour {};
struct Other : Behaviour {};
}  // namespace

TEST(ObjectRef, ReadsNullOnceItsObjectDiesEvenWhenTheSlotServesAnotherObject) {
  World w;
  auto* go = GameObject::Create("A");
  auto* probe = go->AddComponent<Probe>();
  ObjectRef<Probe> ref(probe);
  ObjectRef<Component> base(ref);  // converting copy shares the handle
  ObjectRef<GameObject> goRef(go);
  EXPECT_EQ(ref.get(), probe);
  EXPECT_TRUE(base == ref);
  EXPECT_EQ(dynamic_ref_cast<Probe>(base).get(), probe);
  EXPECT_FALSE(dynamic_ref_cast<Other>(base));
  w.DestroyImmediate(go);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(base);
  EXPECT_FALSE(goRef);
  EXPECT_TRUE(ref == nullptr);
  // Compares addresses without dereferencing: the object is gone, so raw() may serve as an
  // identity but not as access.
  EXPECT_EQ(ref.raw(), probe) << "identity survives for remapping";
  // Freed slots are reused: the newcomers must not revive the old handles.
  std::vector<GameObject*> fresh;
  for (int i = 0; i < 8; ++i) fresh.push_back(GameObject::Create("B"));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  for (auto* g : fresh) EXPECT_TRUE(ObjectRef<GameObject>(g));
}

TEST(ObjectRef, KillEndsEveryHandleBeforeTheMemoryGoesAndNullRefsAreNull) {
  Object o;
  ObjectRef<Object> a(&o), b;
  b.Reset(&o);
  EXPECT_TRUE(o.IsAlive());
  EXPECT_TRUE(a == b);
  o.Kill();
  EXPECT_FALSE(o.IsAlive());
  EXPECT_FALSE(a);
  EXPECT_EQ(b.get(), nullptr);
  ObjectRef<Object> late(&o);  // a handle made after the kill is dead too
  EXPECT_FALSE(late);
  o.Kill();  // twice is harmless
  EXPECT_FALSE(ObjectRef<Object>());
  EXPECT_FALSE(ObjectRef<Object>(nullptr));
  static_assert(sizeof(ObjectRef<Object>) == 16, "a pointer plus slot and generation");
}

TEST(CoreChecksDeathTest, ProgrammerErrorsStopTheProcessWithAMessage) {
  // This style re-executes the test binary for each death check instead of just forking, which
  // suits the case below that starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* message;
    std::function<void()> misuse;
  };
  const Case cases[] = {
      {"no World exists", [] { World::Get(); }},
      {"layer must be in 0..31",
       [] {
         World w;
         GameObject::Create("A")->set_layer(32);
       }},
      {"index out of range",
       [] {
         World w;
         GameObject::Create("A")->transform().GetChild(0);
       }},
      {"would create a cycle",
       [] {
         World w;
         auto* a = GameObject::Create("A");
         auto* b = GameObject::Create("B", &a->transform());
         a->transform().SetParent(&b->transform());
       }},
      {"MoveToScene takes a root object",
       [] {
         World w;
         auto* a = GameObject::Create("A");
         GameObject::MoveToScene(*GameObject::Create("B", &a->transform()), w.assetScene());
       }},
      {"objects are made on the main thread",
       [] {
         // Must come before the thread starts, since this first object is what settles which
         // thread counts as the main one.
         Object first;  // this thread makes objects
         std::thread([] { Object elsewhere; }).join();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The message is matched as a regular expression, so the dots in "0..31" match any character,
    // including themselves.
    EXPECT_DEATH(c.misuse(), c.message);
  }
}
