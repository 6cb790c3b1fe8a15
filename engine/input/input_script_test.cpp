/*
 * Plays input scripts into a headless world and compares the touches and keys seen on each frame
 * with the expected ones. Touch tests read a log with one string per frame; key tests sample the
 * held, down and up flags after each tick. Between them they pin down how a script's steps turn
 * into phases, deltas and key edges, also when several steps share a frame or the system cancels
 * everything.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "engine/input/input_system.h"
#include "engine/input/input_test_util.h"

namespace eng {
namespace {

using Frames = std::vector<std::string>;

// The world has to be declared first, because the initialisers of the other two members need it.
struct ScriptedWorld {
  World world;
  InputSystem& input = world.GetOrAddSystem<InputSystem>();
  testing::TouchLog* log = GameObject::Create("Log")->AddComponent<testing::TouchLog>();

  Frames Play(const InputScript& script, int frames) {
    input.PlayScript(script);
    world.Run(frames);
    return log->frames;
  }
};

// A log entry is finger id, phase and position, then the delta after a d if there is one; a dash
// means no touches. Frame 3 has no step, so the touch is Stationary there, and the Up without a
// position ends at 130,190.
TEST(InputScript, GestureReadsBeganMovedStationaryEndedFrameByFrame) {
  ScriptedWorld w;
  InputScript s;
  s.Down(0, {100, 200}).Move(1, {110, 200}).Move(2, {130, 190}).Up(4);
  EXPECT_EQ(w.Play(s, 6), (Frames{"0 Began 100,200", "0 Moved 110,200 d10,0", "0 Moved 130,190 d20,-10",
                                  "0 Stationary 130,190", "0 Ended 130,190", "-"}));
  EXPECT_TRUE(w.input.scriptDone());
}

TEST(InputScript, DragHelperMovesEveryFrameAndEndsWhereItWent) {
  ScriptedWorld w;
  InputScript s;
  // Starting on frame 1 leaves frame 0 empty; each of the three moves covers a third of the way,
  // 10,20.
  s.Drag(1, {0, 0}, {30, 60}, 3);
  EXPECT_EQ(w.Play(s, 6), (Frames{"-", "0 Began 0,0", "0 Moved 10,20 d10,20", "0 Moved 20,40 d10,20",
                                  "0 Moved 30,60 d10,20", "0 Ended 30,60"}));
}

TEST(InputScript, EdgesInOneFrameAreSpreadOverFrames) {
  // A tap whose down and up arrive together still shows Began, then Ended; a move queued
  // behind a down waits too, so its delta is not lost.
  ScriptedWorld w;
  InputScript s;
  // All three steps are due on frame 0. The down holds the other two back to frame 1, where the
  // delta 4,3 spans the whole way from 5,5 to 9,8.
  s.Down(0, {5, 5}).Move(0, {9, 5}).Up(0, {9, 8}, 0);
  EXPECT_EQ(w.Play(s, 4), (Frames{"0 Began 5,5", "0 Ended 9,8 d4,3", "-", "-"}));
  EXPECT_EQ(Input::state().heldBackEvents(), 0u);
}

TEST(InputScript, SeveralFingersKeepTheirIdsAndTheirOrder) {
  ScriptedWorld w;
  InputScript s;
  // Touches are listed by age, not by finger id: finger 0 lifts on frame 2 and its new touch on
  // frame 3 comes after finger 1.
  s.Down(0, {10, 10}, 0).Down(1, {500, 10}, 1).Up(2, 0).Move(3, {520, 10}, 1).Down(3, {50, 50}, 0).Up(4, 1);
  EXPECT_EQ(
      w.Play(s, 6),
      (Frames{"0 Began 10,10", "0 Stationary 10,10 | 1 Began 500,10", "0 Ended 10,10 | 1 Stationary 500,10",
              // the second finger is now the first touch
              "1 Moved 520,10 d20,0 | 0 Began 50,50", "1 Ended 520,10 | 0 Stationary 50,50", "0 Stationary 50,50"}));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST(InputScript, ACancelledTouchIsNeitherMovedNorEnded) {
  ScriptedWorld w;
  InputScript s;
  // The move and up on frames 3 and 4 find no touch and do nothing; the down on frame 5 starts a
  // new one with the same finger.
  s.Down(0, {10, 10}).Cancel(2).Move(3, {40, 40}).Up(4).Down(5, {1, 2});
  EXPECT_EQ(w.Play(s, 6), (Frames{"0 Began 10,10", "0 Stationary 10,10", "0 Canceled 10,10", "-", "-", "0 Began 1,2"}));
}

TEST(InputScript, FocusLossCancelsTouchesAndReleasesKeysSilently) {
  ScriptedWorld w;
  InputScript s;
  s.Down(0, {10, 10}).KeyDown(0, KeyCode::Space).CancelAll(1).KeyUp(2, KeyCode::Space);
  // Played tick by tick instead of through Play, since the key state has to be checked between
  // frames.
  w.input.PlayScript(s);
  w.world.Tick(1 / 60.f);
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  w.world.Tick(1 / 60.f);
  EXPECT_EQ(testing::DescribeTouches(), "0 Canceled 10,10");
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  // The key is no longer held, but losing focus is not reported as a release.
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  w.world.Tick(1 / 60.f);  // the late key up finds nothing held
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputScript, CancelArrivingWithTheDownFollowsTheBegan) {
  ScriptedWorld w;
  InputScript s;
  // The cancel waits a frame behind the down, so the game sees the touch begin before it is taken
  // away.
  s.Down(0, {10, 10}).CancelAll(0);
  EXPECT_EQ(w.Play(s, 3), (Frames{"0 Began 10,10", "0 Canceled 10,10", "-"}));
}

struct KeyFrame {
  bool held, down, up;
  bool operator==(const KeyFrame&) const = default;
};

// Samples right after every tick, because the down and up flags last a single frame.
std::vector<KeyFrame> KeyFrames(InputSystem& input, World& world, const InputScript& s, KeyCode k, int frames) {
  input.PlayScript(s);
  std::vector<KeyFrame> out;
  for (int i = 0; i < frames; ++i) {
    world.Tick(1 / 60.f);
    out.push_back({Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)});
  }
  return out;
}

TEST(InputScript, KeysAreHeldPressedAndReleasedOnTheirFrames) {
  World world;
  auto& input = world.GetOrAddSystem<InputSystem>();
  using K = std::vector<KeyFrame>;
  InputScript hold;
  // Down shows on frame 0 only, held on frames 0 to 2 and up on frame 3 only.
  hold.KeyDown(0, KeyCode::Q).KeyUp(3, KeyCode::Q);
  EXPECT_EQ(KeyFrames(input, world, hold, KeyCode::Q, 5), (K{{true, true, false},
                                                             {true, false, false},
                                                             {true, false, false},
                                                             {false, false, true},
                                                             {false, false, false}}));

  InputScript sameFrame;  // down and up in one frame: held for that frame, released the next
  sameFrame.KeyDown(0, KeyCode::Escape).KeyUp(0, KeyCode::Escape);
  EXPECT_EQ(KeyFrames(input, world, sameFrame, KeyCode::Escape, 3),
            (K{{true, true, false}, {false, false, true}, {false, false, false}}));

  InputScript repeats;  // a second down while held is a repeat, an up without a down nothing
  repeats.KeyUp(0, KeyCode::F1).KeyDown(1, KeyCode::F1).KeyDown(2, KeyCode::F1).Press(3, KeyCode::W);
  EXPECT_EQ(KeyFrames(input, world, repeats, KeyCode::F1, 3),
            (K{{false, false, false}, {true, true, false}, {true, false, false}}));
  // KeyFrames has played frames 0 to 2, so this tick is frame 3, where W goes down.
  world.Tick(1 / 60.f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::F1));
}

TEST(InputScript, ScriptFramesCountFromPlay) {
  World world;
  auto& input = world.GetOrAddSystem<InputSystem>();
  // The world is ten frames old when the script starts, yet the script's frame 0 is still the next
  // tick.
  world.Run(10);
  InputScript s;
  s.Tap(0, {1, 1});
  input.PlayScript(s);
  EXPECT_FALSE(input.scriptDone());
  world.Tick(1 / 60.f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  world.Tick(1 / 60.f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The tap's up was handed out on frame 1, which leaves nothing to play.
  EXPECT_TRUE(input.scriptDone());
}

// No SDL subsystem is started here, so the input system has to run without one and report nothing.
TEST(InputSystem, WorksHeadlessWithoutSdl) {
  World world;
  world.GetOrAddSystem<InputSystem>();
  world.Run(3);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::anyKey());
  // A bad index is a programmer error; release builds get a default touch instead of a crash.
  EXPECT_DEATH({ EXPECT_EQ(Input::GetTouch(3).fingerId, -1); }, "index out of range");
}

}  // namespace
}  // namespace eng
