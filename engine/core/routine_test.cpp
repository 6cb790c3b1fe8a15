/*
 * Drives the routine scheduler with hand-made frames and checks the order and the time at which
 * routines resume. The Waiter routines leave text marks as they pass their waits. A typical test
 * starts one or more of them, advances the World with Tick or Run, and compares the marks, the
 * handle state or routineCount with what the waits call for. StartCoroutine runs a routine up to
 * its first wait before it returns, so marks can appear before the first tick.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/testing/alloc_counter.h"

using namespace eng;

namespace {
struct Waiter : Behaviour {
  std::vector<std::string> marks;
  std::vector<int64_t> frames;
  // Both lists grow together, so marks[i] was made in frame frames[i]. A test that compares the
  // two must clear both.
  void Mark(const std::string& m) {
    marks.push_back(m);
    frames.push_back(Time::frameCount());
  }
  Routine Scaled(float s) {
    Mark("begin");
    co_await WaitForSeconds(s);
    Mark("scaled");
  }
  Routine Real(float s) {
    co_await WaitForSecondsRealtime(s);
    Mark("real");
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame{};
      Mark("frame");
    }
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame{};
    Mark("eof");
  }
  Routine Fixed() {
    co_await WaitForFixedUpdate{};
    Mark("fixed");
  }
  Routine Child() {
    co_await WaitForSeconds(0.1f);
    Mark("child");
  }
  Routine Parent() {
    Mark("parent-begin");
    co_await Child();
    Mark("parent-end");
  }
  // Has no exit of its own: its end has to come from a stop, from deactivation, or from the
  // destruction of its owner or world.
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      Mark("tick");
    }
  }
  // Off by default, so that tests of waits alone see no marks from LateUpdate.
  bool markLate = false;
  void LateUpdate() override {
    if (markLate) Mark("late");
  }
};
}  // namespace

TEST(Routine, RunsAtOnceUpToItsFirstWaitThenWaitsScaledSeconds) {
  World w;
  auto* r = GameObject::Create("W")->AddComponent<Waiter>();
  w.Tick(0.1f);
  Time::set_timeScale(0.5f);
  r->StartCoroutine(r->Scaled(0.5f));
  EXPECT_EQ(r->marks, (std::vector<std::string>{"begin"}));
  r->marks.clear();
  // At half speed 9 frames of 0.1 s give 0.45 s, short of the 0.5 s wait. Two more give 0.55 s.
  // Neither check sits on exactly 0.5 s, where rounding could decide the result.
  w.Run(9, 0.1f);  // 0.45 s of game time
  EXPECT_EQ(std::count(r->marks.begin(), r->marks.end(), "scaled"), 0);
  w.Run(2, 0.1f);
  EXPECT_EQ(std::count(r->marks.begin(), r->marks.end(), "scaled"), 1);
}

TEST(Routine, RealSecondsIgnoreTheTimeScale) {
  World w;
  auto* r = GameObject::Create("W")->AddComponent<Waiter>();
  // Scale 0 stops game time, so only the real clock can end the wait: 0.2 s after two frames is
  // short of 0.25 s, and 0.4 s after four is past it.
  Time::set_timeScale(0);
  r->StartCoroutine(r->Real(0.25f));
  w.Run(2, 0.1f);
  EXPECT_TRUE(r->marks.empty());
  w.Run(2, 0.1f);
  EXPECT_EQ(r->marks, (std::vector<std::string>{"real"}));
}

TEST(Routine, NextFrameResumesAfterUpdateOncePerFrameAndEndOfFrameAfterLateUpdate) {
  World w;
  auto* r = GameObject::Create("W")->AddComponent<Waiter>();
  // This tick takes up frame 1, so the two ticks under test are frames 2 and 3.
  w.Tick(0.01f);
  r->marks.clear();
  r->frames.clear();
  r->markLate = true;
  r->StartCoroutine(r->Frames(2));
  r->StartCoroutine(r->EndOfFrame());
  w.Tick(0.01f);
  w.Tick(0.01f);
  // Frame 2 resumes NextFrame waits after Update, then runs LateUpdate, then resumes EndOfFrame
  // waits. Frame 3 has no eof mark because that routine has already ended.
  std::vector<std::string> want{"frame", "late", "eof", "frame", "late"};
  EXPECT_EQ(r->marks, want);
  EXPECT_EQ(r->frames, (std::vector<int64_t>{2, 2, 2, 3, 3})) << "one frame mark per frame, after that frame's Update";
}

TEST(Routine, FixedUpdateWaitResumesAfterAPhysicsStep) {
  World w;
  auto* r = GameObject::Create("W")->AddComponent<Waiter>();
  r->StartCoroutine(r->Fixed());
  // With scale 0 nothing is added to the fixed accumulator, so the tick makes no physics step and
  // the routine must stay suspended.
  Time::set_timeScale(0);
  w.Tick(0.02f);
  EXPECT_TRUE(r->marks.empty() || r->marks[0] != "fixed");
  Time::set_timeScale(1);
  // 0.02 s holds two steps of 0.01 s. The routine resumes after the first and ends, so there is
  // still just one mark.
  w.Tick(0.02f);
  EXPECT_EQ(r->marks, (std::vector<std::string>{"fixed"}));
}

TEST(Routine, AwaitingARoutineWaitsForItToEnd) {
  World w;
  auto* r = GameObject::Create("W")->AddComponent<Waiter>();
  r->StartCoroutine(r->Parent());
  EXPECT_EQ(r->marks, (std::vector<std::string>{"parent-begin"}));
  // 20 frames of 0.01 s make 0.2 s, well past the child's 0.1 s wait. The parent resumes only once
  // the child has ended.
  w.Run(20, 0.01f);
  std::vector<std::string> seq;
  for (auto& m : r->marks)
    if (m != "late") seq.push_back(m);
  EXPECT_EQ(seq, (std::vector<std::string>{"parent-begin", "child", "parent-end"}));
  // Neither the child nor the parent may leave a live record behind.
  EXPECT_EQ(w.routineCount(), 0u);
}

TEST(Routine, StopsWithDeactivationAndDestructionAndNeverResumesIntoADeadComponent) {
  World w;
  auto* go = GameObject::Create("W");
  auto* r = go->AddComponent<Waiter>();
  r->StartCoroutine(r->Forever());
  w.Run(3);
  size_t ticks = std::count(r->marks.begin(), r->marks.end(), "tick");
  EXPECT_EQ(ticks, 3u);
  go->SetActive(false);
  // Reactivation enables the component again but does not bring back routines that were stopped
  // when it went inactive.
  go->SetActive(true);
  w.Run(3);
  EXPECT_EQ(static_cast<size_t>(std::count(r->marks.begin(), r->marks.end(), "tick")), ticks)
      << "deactivation ends the routine for good";

  r->StartCoroutine(r->Forever());
  // The count skips dead records, so the routine ended by deactivation does not add to it.
  EXPECT_EQ(w.routineCount(), 1u);
  w.DestroyImmediate(go);
  EXPECT_EQ(w.routineCount(), 0u);
  w.Run(3);  // under the sanitizer, a resume into the freed behaviour would be caught here
}

TEST(Routine, StopCoroutineAndStopAll) {
  World w;
  auto* r = GameObject::Create("W")->AddComponent<Waiter>();
  Coroutine c = r->StartCoroutine(r->Forever());
  EXPECT_TRUE(c.IsRunning());
  w.Run(1);
  r->StopCoroutine(c);
  EXPECT_FALSE(c.IsRunning());
  r->StartCoroutine(r->Forever());
  r->StartCoroutine(r->Scaled(10));
  // Two routines of one owner with different waits, so StopAllCoroutines has to end both kinds.
  EXPECT_EQ(w.routineCount(), 2u);
  r->StopAllCoroutines();
  EXPECT_EQ(w.routineCount(), 0u);
  w.Run(2);
}

TEST(Routine, ARoutineMayStopItselfOrDestroyItsOwner) {
  World w;
  struct SelfStopper : Behaviour {
    Coroutine self;
    int after = 0;
    Routine Run() {
      co_await NextFrame{};
      StopCoroutine(self);  // deferred: this routine is running
      ++after;
      co_await NextFrame{};
      ++after;  // never reached
    }
    Routine Suicide() {
      co_await NextFrame{};
      DestroyImmediate(&gameObject());
    }
  };
  auto* s = GameObject::Create("S")->AddComponent<SelfStopper>();
  // Run suspends at its first wait before StartCoroutine returns, so self is assigned by the time
  // the routine reads it in the next frame.
  s->self = s->StartCoroutine(s->Run());
  w.Run(4);
  // The stop takes hold at the next wait: the first increment still runs and the second does not,
  // however many frames follow.
  EXPECT_EQ(s->after, 1);
  // The raw pointer s dangles once the owner is destroyed, so the check goes through a reference
  // that turns false.
  ObjectRef<SelfStopper> ref(s);
  s->StartCoroutine(s->Suicide());
  w.Run(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(w.routineCount(), 0u);
}

TEST(Routine, CannotStartOnAnInactiveObject) {
  World w;
  LogCapture logs;
  // Silenced only around the call that is expected to log. LogCapture must still receive the
  // message.
  Debug::SetStderrEnabled(false);
  auto* go = GameObject::Create("W");
  auto* r = go->AddComponent<Waiter>();
  go->SetActive(false);
  Coroutine c = r->StartCoroutine(r->Forever());
  Debug::SetStderrEnabled(true);
  EXPECT_FALSE(c);
  EXPECT_TRUE(logs.Contains("is inactive"));
}

TEST(Routine, HandlesOutliveTheirRoutineAndTheirWorld) {
  // Declared outside the block so that it is still there when the world is destroyed.
  Coroutine c;
  {
    World w;
    auto* r = GameObject::Create("W")->AddComponent<Waiter>();
    c = r->StartCoroutine(r->Forever());
    ASSERT_TRUE(c);
    EXPECT_TRUE(c.IsRunning());
    // A wait of zero seconds ends within the three frames, which leaves a finished handle next to
    // the running one.
    Coroutine done = r->StartCoroutine(r->Scaled(0.0f));
    w.Run(3);
    EXPECT_FALSE(done.IsRunning());
    r->StopCoroutine(done);  // stopping a finished routine, whose record may serve another, is a no-op
    EXPECT_TRUE(c.IsRunning());
  }
  EXPECT_FALSE(c.IsRunning()) << "the world took its routines with it";
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer build gives every routine frame a fresh block
TEST(Routine, StartingAndFinishingRoutinesInSteadyFramesAllocatesNothing) {
  World w;
  auto* r = GameObject::Create("W")->AddComponent<Waiter>();
  // A frame adds at most about five marks, so 64 slots hold the 8 warm-up frames. The longest
  // label has 12 characters, which common std::string implementations store without allocating.
  r->marks.reserve(64);
  r->frames.reserve(64);
  auto frame = [&] {
    r->StartCoroutine(r->Scaled(0.01f));
    r->StartCoroutine(r->Parent());
    w.Tick(0.02f);
  };
  // Child waits 0.1 s, about five frames of 0.02 s, so Parent routines overlap. Eight frames are
  // enough for the number alive at once to level off before counting starts.
  for (int i = 0; i < 8; ++i) frame();  // records and frames reach their peak
  r->marks.clear();
  r->frames.clear();
  eng::testing::AllocationCounter count;
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_EQ(count.allocations(), 0);
  // Shows that the measured frames really ran routines, so the zero above is not the result of an
  // idle loop.
  EXPECT_FALSE(r->marks.empty());
}
#endif
