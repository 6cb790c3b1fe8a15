/*
 * Checks the cyclic bot first on its own, frame by frame, then for memory cost, then through a
 * world's input system. The first two tests call Events directly with a cleared vector, so each
 * frame's events are seen apart; the last reads the touches that come out at the far end.
 */
#include "game/autoplay_input.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/testing/alloc_counter.h"

namespace {

using eng::InputEvent;

TEST(AutoplayInput, PressesAndReleasesEveryCycleAndEndsWithTheRun) {
  struct Case {
    // A run of 121 starts a second cycle at frame 120, whose release at 175 lies past the run's
    // length; 240 adds no third cycle, 241 does.
    int64_t frames;
    int64_t lastEventFrame;  // -1: none
  } cases[] = {{0, -1}, {1, 55}, {121, 175}, {240, 175}, {241, 295}};
  for (const Case& c : cases) {
    AutoplayInput bot(c.frames, {10, 20});
    std::vector<InputEvent> out;
    int64_t last = -1;
    int downs = 0, ups = 0;
    // 400 frames outlast the latest expected event, 295, so a stray later one would show.
    for (int64_t f = 0; f < 400; ++f) {
      out.clear();
      bot.Events(f, out);
      for (const InputEvent& e : out) {
        (e.type == InputEvent::Type::PointerDown ? downs : ups)++;
        EXPECT_EQ(f % AutoplayInput::kCycle,
                  e.type == InputEvent::Type::PointerDown ? AutoplayInput::kPressAt : AutoplayInput::kReleaseAt);
        last = f;
      }
    }
    EXPECT_EQ(last, c.lastEventFrame) << c.frames;
    EXPECT_EQ(downs, ups) << c.frames;  // never leaves the finger down
    EXPECT_TRUE(bot.Done(c.lastEventFrame + 1)) << c.frames;
    if (c.lastEventFrame >= 0) {
      EXPECT_FALSE(bot.Done(c.lastEventFrame)) << c.frames;
    }
  }
}

TEST(AutoplayInput, TwoBillionFramesCostNoMemoryAhead) {
  // Stored ahead, this run took gigabytes before its first frame; made up per frame, the bot is
  // one small object and a frame of it allocates nothing.
  eng::testing::AllocationCounter made;
  auto bot = std::make_unique<AutoplayInput>(2'000'000'000, eng::Vector2(100, 200));
  EXPECT_EQ(made.allocations(), 1);
  EXPECT_LE(made.bytes(), 64);
  std::vector<InputEvent> out;
  // Reserved before the counter restarts, so the vector's own growth is not counted against the
  // bot.
  out.reserve(4);
  made.Restart();
  int events = 0;
  for (int64_t f = 0; f < 5000; ++f) {
    out.clear();
    bot->Events(f, out);
    events += static_cast<int>(out.size());
  }
  EXPECT_EQ(made.allocations(), 0);
  // 5000 frames hold 41 whole cycles (4920 frames), and the 80 left over still reach both the
  // press at 10 and the release at 55.
  EXPECT_EQ(events, 2 * 42);  // 42 presses, each released
  EXPECT_FALSE(bot->Done(1'999'999'000));
  EXPECT_TRUE(bot->Done(2'000'000'000 + AutoplayInput::kCycle));
}

TEST(AutoplayInput, DrivesTheTouchesOfARunningWorld) {
  eng::World world;
  auto& input = world.GetOrAddSystem<eng::InputSystem>();
  input.PlayInput(std::make_unique<AutoplayInput>(-1, eng::Vector2(100, 200)));
  int began = 0, ended = 0;
  for (int i = 0; i < 3000; ++i) {
    world.Tick(1 / 60.f);
    if (eng::Input::touchCount() != 1) continue;
    const eng::Touch t = eng::Input::GetTouch(0);
    began += t.phase == eng::TouchPhase::Began;
    ended += t.phase == eng::TouchPhase::Ended;
    // Holds on the Ended frame too, although the release event carries no position.
    EXPECT_EQ(t.position, eng::Vector2(100, 200));
  }
  EXPECT_EQ(began, 25);  // one press every 120 frames
  EXPECT_EQ(ended, 25);
  EXPECT_FALSE(input.scriptDone());  // endless
}

}  // namespace
