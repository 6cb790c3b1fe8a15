/*
 * Pushes hand-made SDL events into SDL's queue, ticks a world and checks what the input system
 * makes of them. The fixture owns the SDL video subsystem, the world and a touch log, and has one
 * helper per kind of event. The tests cover the mapping of fingers, mouse, keys and window events
 * to engine input, event listeners, and scripts taking the place of SDL. The last test needs no
 * world and checks the key code tables.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/input_test_util.h"
#include "engine/platform/screen.h"

namespace eng {
namespace {

using Frames = std::vector<std::string>;

// SDL video on the offscreen driver (CTest sets SDL_VIDEODRIVER), with an empty queue.
class SdlInput : public ::testing::Test {
 protected:
  // Starting video may queue events of its own; they are flushed so that a test sees only what it
  // pushes.
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // Takes the event by value so that it can be stamped with the time. SDL_PushEvent returns 1 only
  // when the event was really queued.
  static void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // Positions are normalised, 0 to 1 across the screen, as SDL reports them. The device id just
  // has to differ from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
  static void Finger(uint32_t type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  // Positions are window pixels with y growing downwards. `which` tells mice apart;
  // SDL_TOUCH_MOUSEID marks one that SDL makes up from touches.
  static void MouseButton(uint32_t type, uint8_t button, int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    Push(e);
  }
  static void MouseMotion(int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    Push(e);
  }
  static void Key(uint32_t type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    Push(e);
  }
  // For a size change, data1 and data2 are the new width and height.
  static void Window(uint8_t event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    Push(e);
  }

  // Members are built before SetUp runs, so the world and its input system exist before SDL video
  // starts. The world comes first because the two members after it need it.
  World world;
  InputSystem& input = world.GetOrAddSystem<InputSystem>();
  testing::TouchLog* log = GameObject::Create("Log")->AddComponent<testing::TouchLog>();

  void Frame() { world.Tick(1 / 60.f); }
};

TEST_F(SdlInput, FingerEventsBecomeTouchesInPixelsFromTheBottomLeft) {
  // Normalised coordinates scale by the 1080 x 1920 screen; SDL's y grows downwards.
  Finger(SDL_FINGERDOWN, 41, 0.25f, 0.75f);
  // x is 0.25 * 1080 = 270, and y is (1 - 0.75) * 1920 = 480.
  Frame();
  Finger(SDL_FINGERMOTION, 41, 0.5f, 0.75f);
  // Another finger is another channel, so its down shows on the same frame as the first finger's
  // move.
  Finger(SDL_FINGERDOWN, 99, 1.0f, 0.0f);
  Frame();
  Frame();
  // The up brings a new position without a motion event before it, so the last touch carries the
  // delta: 960 - 480 = 480 upwards.
  Finger(SDL_FINGERUP, 41, 0.5f, 0.5f);
  Frame();
  Finger(SDL_FINGERUP, 99, 1.0f, 0.0f);
  Frame();
  Frame();
  EXPECT_EQ(log->frames, (Frames{"0 Began 270,480", "0 Moved 540,480 d270,0 | 1 Began 1080,1920",
                                 "0 Stationary 540,480 | 1 Stationary 1080,1920",
                                 "0 Ended 540,960 d0,480 | 1 Stationary 1080,1920", "1 Ended 1080,1920", "-"}));
}

// A new touch takes the lowest free id: 1000 gets 0 and 2000 gets 1. When the first finger has
// lifted, 0 is free again and goes to the new touch, which is listed after the older one.
TEST_F(SdlInput, FingerIdsAreSmallAndReused) {
  Finger(SDL_FINGERDOWN, 1000, 0.1f, 0.1f);
  Finger(SDL_FINGERDOWN, 2000, 0.2f, 0.2f);
  Frame();
  Finger(SDL_FINGERUP, 1000, 0.1f, 0.1f);
  Frame();
  Finger(SDL_FINGERDOWN, 1000, 0.3f, 0.3f);  // the same OS id again: a new touch
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

// SDL can report one action twice, as a mouse event and as a touch. Both made-up kinds are
// dropped, or a single press would count double.
TEST_F(SdlInput, TouchesSdlSynthesisesFromTheMouseAreIgnored) {
  Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
  MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID);  // and mice made from touches
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInput, TheMouseDrivesTheFirstTouch) {
  MouseMotion(50, 60);  // hovering moves the pointer, not a touch
  Frame();
  // The default screen is 1920 high, so SDL's y of 60 becomes 1920 - 60 = 1860.
  EXPECT_EQ(Input::mousePosition(), Vector2(50, 1860));
  EXPECT_TRUE(Input::mousePresent());
  MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  MouseMotion(130, 180);
  Frame();
  Frame();  // held still
  // The release is 10 pixels right of the last motion, which gives the Ended touch its delta of
  // 10,0.
  MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 140, 180);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_EQ(log->frames, (Frames{"-", "0 Began 100,1720", "0 Moved 130,1740 d30,20", "0 Stationary 130,1740",
                                 "0 Ended 140,1740 d10,0", "-"}));
}

TEST_F(SdlInput, OtherMouseButtonsMakeNoTouch) {
  MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
  Frame();
  // SDL numbers the right button 3; the engine calls it 1.
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::touchCount(), 0);
  MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInput, KeysAndTheBackButton) {
  Key(SDL_KEYDOWN, SDLK_AC_BACK);  // Android's back button is Escape
  Key(SDL_KEYDOWN, SDLK_p);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
  Key(SDL_KEYDOWN, SDLK_p, true);  // auto-repeat is not a new press
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::P));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::P));
  Key(SDL_KEYUP, SDLK_AC_BACK);
  // Escape and the back button share one engine key, which the event before has released, so this
  // must not give a second key up on the next frame.
  Key(SDL_KEYUP, SDLK_ESCAPE);  // already up: nothing more
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// Records the application callbacks in the order they arrive, so that repeats and wrong order both
// show.
struct AppEvents : Behaviour {
  std::vector<std::string> seen;
  void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

TEST_F(SdlInput, WindowEventsBecomeFocusPauseQuitAndScreenSize) {
  auto* app = GameObject::Create("App")->AddComponent<AppEvents>();
  // Starts a touch and holds the left button, so that losing focus has something to cancel.
  MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  Frame();
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);  // repeated: notified once
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(Input::GetMouseButton(0));
  Window(SDL_WINDOWEVENT_RESTORED);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  Window(SDL_WINDOWEVENT_RESTORED);  // restoring a window that is not minimised: nothing
  Window(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280);
  Frame();
  // Seven window events in all give four notifications: the second focus loss, the second restore
  // and the size change add none.
  EXPECT_EQ(app->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
  EXPECT_EQ(Input::touchCount(), 0);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  // Pushing the event only queues it; the request appears once a frame has polled the queue.
  EXPECT_FALSE(world.quitRequested());
  Frame();
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(SdlInput, AWindowSetsTheScreenSizeAndMapsItsMouse) {
  SDL_Window* win = SDL_CreateWindow("input", 0, 0, 400, 300, SDL_WINDOW_HIDDEN);
  ASSERT_NE(win, nullptr) << SDL_GetError();
  // Creating the window queues events too; they are removed so that the pushed ones alone decide
  // the result.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event shown{};
  shown.type = SDL_WINDOWEVENT;
  shown.window.event = SDL_WINDOWEVENT_SHOWN;
  shown.window.windowID = SDL_GetWindowID(win);
  Push(shown);
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.windowID = SDL_GetWindowID(win);
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 50;
  Push(down);
  // Events are handled in queue order, so the shown event sets the screen to 400 x 300 before the
  // click is flipped: 300 - 50 = 250.
  Frame();
  EXPECT_EQ(Screen::width(), 400);
  EXPECT_EQ(Screen::height(), 300);
  EXPECT_EQ(log->frames, Frames{"0 Began 100,250"});
  SDL_DestroyWindow(win);
}

TEST_F(SdlInput, MobileBackgroundEventsPauseAndResume) {
  auto* app = GameObject::Create("App")->AddComponent<AppEvents>();
  // One event variable serves for both pushes, since SDL copies the event into its queue. Both
  // arrive in one frame and must still be told apart, in order.
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  Push(e);
  e.type = SDL_APP_DIDENTERFOREGROUND;
  Push(e);
  Frame();
  EXPECT_EQ(app->seen, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(SdlInput, ListenersSeeEventsFirstAndMayConsumeInput) {
  int seen = 0;
  // Returning true keeps an event from becoming input. The listener also claims the quit event, to
  // show that this one takes effect regardless.
  const int gui = input.AddEventListener([&](const SDL_Event& e) {
    ++seen;
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_QUIT;  // a GUI under the pointer
  });
  MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Frame();
  // One call each for the mouse, the finger and the quit, consumed or not.
  EXPECT_EQ(seen, 3);
  EXPECT_FALSE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::touchCount(), 1);  // only the finger got through
  EXPECT_TRUE(world.quitRequested()) << "quit cannot be swallowed";

  input.RemoveEventListener(gui);
  MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  Frame();
  EXPECT_EQ(seen, 3);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

// Changes the listener list from inside a call. The added listener is not called for the event
// being handled, only from the next one on, and the removed one is not called again, so two events
// give two entries.
TEST_F(SdlInput, ListenersMayRemoveThemselvesAndAddOthersWhileCalled) {
  std::vector<std::string> calls;
  int self = 0;
  // The callback needs its own token, which is known only after this call returns, so `self` is
  // captured by reference.
  self = input.AddEventListener([&](const SDL_Event&) {
    calls.push_back("once");
    input.RemoveEventListener(self);
    input.AddEventListener([&](const SDL_Event&) {
      calls.push_back("later");
      return false;
    });
    return false;
  });
  Key(SDL_KEYDOWN, SDLK_a);
  Key(SDL_KEYUP, SDLK_a);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "later"}));
}

TEST_F(SdlInput, AScriptReplacesSdlInput) {
  InputScript s;
  s.Down(0, {1, 2});
  input.PlayScript(s);
  // SDL events that arrive while a script plays do not reach the input state, and they do not turn
  // up after it stops either.
  Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  Key(SDL_KEYDOWN, SDLK_SPACE);
  Frame();
  EXPECT_EQ(log->frames, Frames{"0 Began 1,2"});
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  input.StopScript();
  Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  Frame();
  // Stopping the script does not lift its finger, so the scripted touch and the new SDL one are
  // both there.
  EXPECT_EQ(Input::touchCount(), 2);
}

TEST(KeyCode, NamesAndSdlSymbols) {
  // Every code must survive the trip to its name and back, which also fails if two codes share a
  // name.
  for (int i = 0; i < kKeyCodeCount; ++i) {
    auto k = static_cast<KeyCode>(i);
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
  }
  EXPECT_EQ(KeyCodeName(KeyCode::Alpha7), "Alpha7");
  EXPECT_EQ(KeyCodeName(KeyCode::F12), "F12");
  EXPECT_FALSE(KeyCodeFromName("Hyper"));
  // Covers both ends of the letter, digit and function key ranges, the two keys that both give
  // Escape, and keys without an engine code (F13, keypad 5), which map to None.
  const std::pair<SDL_Keycode, KeyCode> cases[] = {
      {SDLK_a, KeyCode::A},
      {SDLK_z, KeyCode::Z},
      {SDLK_0, KeyCode::Alpha0},
      {SDLK_9, KeyCode::Alpha9},
      {SDLK_F1, KeyCode::F1},
      {SDLK_F12, KeyCode::F12},
      {SDLK_ESCAPE, KeyCode::Escape},
      {SDLK_AC_BACK, KeyCode::Escape},
      {SDLK_RETURN, KeyCode::Return},
      {SDLK_SPACE, KeyCode::Space},
      {SDLK_BACKQUOTE, KeyCode::Backquote},
      {SDLK_UP, KeyCode::UpArrow},
      {SDLK_LEFT, KeyCode::LeftArrow},
      {SDLK_F13, KeyCode::None},
      {SDLK_KP_5, KeyCode::None},
  };
  for (auto [sym, key] : cases) EXPECT_EQ(KeyCodeFromSdl(sym), key) << SDL_GetKeyName(sym);
}

}  // namespace
}  // namespace eng
