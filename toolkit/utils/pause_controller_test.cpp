/*
 * Drives the pause controller through direct calls and through the world's pause notifications,
 * and compares the events it raises, in order, with the expected list. The cases cover the
 * conditions for pausing, a countdown in real time and an immediate resume.
 */
#include "toolkit/utils/pause_controller.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace {

using Ovix::MoxaToolkit::PauseController;

struct Fixture {
  // Members are initialised in declaration order, so the world must come before the object created
  // in p.
  eng::World world;
  PauseController* p = eng::GameObject::Create("Pause")->AddComponent<PauseController>();
  std::vector<std::string> events;
  Fixture() {
    p->onGamePaused.Add([this] { events.push_back("paused"); });
    p->onGameResuming.Add([this] { events.push_back("resuming"); });
    p->onGameResumed.Add([this] { events.push_back("resumed"); });
  }
};

TEST(PauseControllerTest, OnlyAStartedGamePauses) {
  Fixture f;
  // Before StartGame() neither the direct call nor the notification may pause.
  f.p->Pause();
  f.world.NotifyPause(true);
  EXPECT_FALSE(f.p->Paused());
  f.p->StartGame();
  f.p->set_enabled(false);
  f.p->Pause();
  EXPECT_FALSE(f.p->Paused());  // disabled
  f.p->set_enabled(true);
  f.world.NotifyPause(true);
  EXPECT_TRUE(f.p->Paused());
  f.world.NotifyPause(false);  // no autoResume: stays paused
  EXPECT_TRUE(f.p->Paused());
  f.p->StopGame();
  EXPECT_FALSE(f.p->Started() || f.p->Paused() || f.p->Resuming());
  // The refused pauses raised no event, and StopGame() cleared the pause without raising
  // "resumed".
  EXPECT_EQ(f.events, (std::vector<std::string>{"paused"}));
}

TEST(PauseControllerTest, ResumeCountsDownInRealTime) {
  Fixture f;
  f.p->resumingCountdown = 3;
  f.p->autoResume = true;
  f.p->StartGame();
  f.world.NotifyPause(true);
  eng::Time::set_timeScale(0.0f);  // the countdown ignores the game clock
  f.world.NotifyPause(false);
  EXPECT_TRUE(f.p->Resuming());
  EXPECT_FLOAT_EQ(f.p->ResumingRemainingTime(), 3.0f);
  // Frame steps add up to real time even with a time scale of 0: 60 * 0.025 = 1.5 s, half of the
  // countdown.
  f.world.Run(60, 0.025f);  // 1.5 s
  EXPECT_NEAR(f.p->ResumingRemainingTime(), 1.5f, 1e-3f);
  EXPECT_TRUE(f.p->Paused());
  f.world.Run(60, 0.025f);  // 3.0 s: not yet more than 3
  EXPECT_TRUE(f.p->Paused());
  // Two more frames bring the elapsed time to about 3.05 s, past the limit, so Update resumes the
  // game.
  f.world.Run(2, 0.025f);
  EXPECT_FALSE(f.p->Paused());
  EXPECT_FALSE(f.p->Resuming());
  EXPECT_FLOAT_EQ(f.p->ResumingRemainingTime(), 0.0f);
  EXPECT_EQ(f.events, (std::vector<std::string>{"paused", "resuming", "resumed"}));
}

TEST(PauseControllerTest, NoCountdownResumesAtOnce) {
  Fixture f;
  f.p->StartGame();
  f.p->Pause();
  // resumingCountdown is 0 by default, so Resume() goes straight to DoResume() and "resuming" is
  // not raised.
  f.p->Resume();
  EXPECT_FALSE(f.p->Paused());
  EXPECT_EQ(f.events, (std::vector<std::string>{"paused", "resumed"}));
}

}  // namespace
