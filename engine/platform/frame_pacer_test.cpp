#include "engine/platform/frame_pacer.h"

#include <chrono>

#include <gtest/gtest.h>

namespace {

using eng::FramePacer;
using namespace std::chrono_literals;
using Tp = FramePacer::Clock::time_point;

constexpr FramePacer::Clock::duration Period(int fps) {
  return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}
constexpr auto kPeriod60 = Period(60);

TEST(FramePacer, KeepsAFixedScheduleWhateverEachFrameCost) {
  FramePacer p;
  const Tp t0{1s};
  EXPECT_EQ(p.NextDeadline(t0, 60), t0);  // the first frame starts the schedule
  // Frames that cost 2 ms, 10 ms and 16 ms all end on the same 60 Hz grid.
  EXPECT_EQ(p.NextDeadline(t0 + 2ms, 60), t0 + kPeriod60);
  EXPECT_EQ(p.NextDeadline(t0 + kPeriod60 + 10ms, 60), t0 + 2 * kPeriod60);
  EXPECT_EQ(p.NextDeadline(t0 + 2 * kPeriod60 + 16ms, 60), t0 + 3 * kPeriod60);
  // Slightly late (less than a frame): no sleep, and the next frame is back on the grid.
  EXPECT_EQ(p.NextDeadline(t0 + 4 * kPeriod60 + 1ms, 60), t0 + 4 * kPeriod60 + 1ms);
  EXPECT_EQ(p.NextDeadline(t0 + 4 * kPeriod60 + 3ms, 60), t0 + 5 * kPeriod60);
}

TEST(FramePacer, AStallOrANewRateRestartsInsteadOfRacingToCatchUp) {
  FramePacer p;
  const Tp t0{1s};
  p.NextDeadline(t0, 60);
  const Tp stalled = t0 + 500ms;  // thirty frames late
  EXPECT_EQ(p.NextDeadline(stalled, 60), stalled);
  EXPECT_EQ(p.NextDeadline(stalled + 1ms, 60), stalled + kPeriod60);  // one frame later, not at once
  const Tp t1 = stalled + kPeriod60;
  EXPECT_EQ(p.NextDeadline(t1, 30), t1);
  EXPECT_EQ(p.NextDeadline(t1 + 1ms, 30), t1 + Period(30));
}

TEST(FramePacer, UncappedNeverWaits) {
  for (int fps : {0, -1}) {
    FramePacer p;
    const Tp t0{1s};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.NextDeadline(t0 + i * 1ms, fps), t0 + i * 1ms);
  }
  // And Wait returns at once (a frame budget would otherwise show as seconds here).
  FramePacer p;
  const auto start = FramePacer::Clock::now();
  for (int i = 0; i < 1000; ++i) p.Wait(0);
  EXPECT_LT(FramePacer::Clock::now() - start, 1s);
}

TEST(FramePacer, WaitSleepsUntilTheDeadline) {
  FramePacer p;
  p.Wait(100);  // starts the schedule
  const auto start = FramePacer::Clock::now();
  for (int i = 0; i < 5; ++i) p.Wait(100);
  EXPECT_GE(FramePacer::Clock::now() - start, 40ms);  // five 10 ms frames, minus the first's head start
}

}  // namespace
