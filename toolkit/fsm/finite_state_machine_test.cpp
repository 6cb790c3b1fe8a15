/*
 * Checks the state machine through the order of its callbacks and the state it ends in. Each test
 * builds its own fixture, whose three states write to one shared log, so a single comparison
 * covers both which callbacks ran and in what order. Game time moves only when a test ticks the
 * world, and the machine only when a test calls it, so the two can be stepped apart.
 */
#include "toolkit/fsm/finite_state_machine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

using Ovix::MoxaToolkit::FSM::FiniteStateMachine;
using Ovix::MoxaToolkit::FSM::StateBase;

struct State : StateBase<State> {};

// The callbacks capture the fixture's address, so a fixture has to stay where it was built.
struct Fixture {
  eng::World world;
  std::vector<std::string> log;
  State a, b, c;
  FiniteStateMachine<State> fsm;
  Fixture() {
    for (auto [s, n] : {std::pair{&a, "a"}, {&b, "b"}, {&c, "c"}}) {
      // Gives each callback its own copy of the name, since the loop variables are gone by the
      // time it runs.
      std::string name = n;
      s->startAction = [this, name] { log.push_back("enter " + name); };
      s->updateAction = [this, name] { log.push_back("update " + name); };
      s->leaveAction = [this, name] { log.push_back("leave " + name); };
    }
  }
};

TEST(FiniteStateMachineTest, SetStateLeavesThenEntersAndNoneIsIgnored) {
  Fixture f;
  f.fsm.Update();  // no state: nothing
  f.fsm.SetState(nullptr);
  EXPECT_EQ(f.fsm.CurrentState(), nullptr);
  f.fsm.SetState(&f.a);
  f.fsm.Update();
  f.fsm.SetState(&f.b);
  f.fsm.SetState(nullptr);  // keeps b
  EXPECT_EQ(f.fsm.CurrentState(), &f.b);
  EXPECT_EQ(f.log, (std::vector<std::string>{"enter a", "update a", "leave a", "enter b"}));
}

TEST(FiniteStateMachineTest, ReenteringTheCurrentStateRestartsIt) {
  Fixture f;
  f.fsm.SetState(&f.a);
  // Ticks the world without updating the machine: 30 frames of 0.1 s make 3 s, and the log shows
  // no "update a".
  f.world.Run(30, 0.1f);
  EXPECT_NEAR(f.fsm.GetCurrentStateDuration(), 3.0f, 1e-3f);
  f.fsm.SetState(&f.a);
  EXPECT_FLOAT_EQ(f.fsm.GetCurrentStateDuration(), 0.0f);
  EXPECT_EQ(f.log, (std::vector<std::string>{"enter a", "leave a", "enter a"}));
}

TEST(FiniteStateMachineTest, AutoTransitionFiresOnceTheDurationIsReached) {
  Fixture f;
  f.a.SetAutoTransition(&f.b, 0.5f);
  EXPECT_EQ(f.a.NextState(), &f.b);
  EXPECT_FLOAT_EQ(f.a.MaxDuration(), 0.5f);
  f.fsm.SetState(&f.a);
  int frames = 0;
  // The cap of 100 frames turns a transition that never fires into a failed check instead of an
  // endless loop.
  while (f.fsm.CurrentState() == &f.a && frames < 100) {
    f.world.Tick(0.1f);
    f.fsm.Update();
    ++frames;
  }
  EXPECT_EQ(frames, 5);  // 0.5 <= 0.5 at the fifth frame
  EXPECT_EQ(f.log.back(), "enter b");
  EXPECT_EQ(f.log[f.log.size() - 2], "leave a");
  // A zero duration moves on at the first update.
  f.b.SetAutoTransition(&f.c, 0.0f);
  // No tick since b was entered, so its duration is 0 and 0 <= 0 holds.
  f.fsm.Update();
  EXPECT_EQ(f.fsm.CurrentState(), &f.c);
}

TEST(FiniteStateMachineTest, DurationsUseGameTimeAndStopAtTimeScaleZero) {
  Fixture f;
  f.fsm.SetState(&f.a);
  f.world.Run(10, 0.1f);
  eng::Time::set_timeScale(0.0f);
  f.world.Run(10, 0.1f);
  EXPECT_NEAR(f.fsm.GetCurrentStateDuration(), 1.0f, 1e-3f);
  eng::Time::set_timeScale(2.0f);
  // The first run gave 1 s, the one at scale 0 added nothing, and this one adds 10 * 0.1 * 2 = 2
  // s.
  f.world.Run(10, 0.1f);
  EXPECT_NEAR(f.fsm.GetCurrentStateDuration(), 3.0f, 1e-3f);
}

TEST(FiniteStateMachineTest, AStartCallbackMayChangeTheState) {
  Fixture f;
  f.b.startAction = [&] {
    f.log.push_back("enter b");
    f.fsm.SetState(&f.c);
    f.log.push_back("after nested");
  };
  f.fsm.SetState(&f.a);
  f.fsm.SetState(&f.b);
  EXPECT_EQ(f.fsm.CurrentState(), &f.c);
  // The machine stores b as current before calling its start callback, so the nested call leaves b
  // properly before entering c. "after nested" comes last because the outer callback resumes once
  // c has been entered.
  EXPECT_EQ(f.log, (std::vector<std::string>{"enter a", "leave a", "enter b", "leave b", "enter c", "after nested"}));
}

TEST(FiniteStateMachineTest, TheTimerAppliesToTheStateCurrentAfterTheUpdate) {
  Fixture f;
  f.a.SetAutoTransition(&f.b, 0.0f);  // would fire at once
  f.c.SetAutoTransition(&f.b, 10.0f);
  // Replaces the logging callback, so a hands over to c in the middle of the machine's update. Had
  // a's zero timer still counted, the machine would have ended in b.
  f.a.updateAction = [&] { f.fsm.SetState(&f.c); };
  f.fsm.SetState(&f.a);
  f.fsm.Update();
  EXPECT_EQ(f.fsm.CurrentState(), &f.c);  // c's own timer has not run out
}

}  // namespace
