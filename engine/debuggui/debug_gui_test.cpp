/*
 * Runs the debug GUI through synthetic clicks, scripted toggle keys, the inspector's field edits
 * and, last, real OpenGL drawing. Every test builds its world first and takes the GUI from it with
 * DebugGui::Of. Most frames come from calling DrawFrame directly, which needs no render system
 * because ImGui then only builds draw lists. The OpenGL test instead ticks the world, so the GUI
 * is drawn by its overlay.
 */
#include "engine/debuggui/debug_gui.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/core/core.h"
#include "engine/debuggui/scene_inspector.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/render/render_test_world.h"
#include "engine/serial/register_component.h"

namespace eng {
namespace {

// Drives one ImGui frame with the mouse at `pos`, button held or not.
void Frame(DebugGui& gui, ImVec2 pos, bool down) {
  // The hook stays installed after this call, so position and button hold until the next Frame
  // replaces them. ImGui derives press and release from the change in MouseDown between two
  // frames.
  gui.beforeNewFrame = [pos, down](ImGuiIO& io) {
    io.MousePos = pos;
    io.MouseDown[0] = down;
  };
  gui.DrawFrame();
}

TEST(DebugGui, PanelButtonRunsItsCallbackOnASyntheticClick) {
  World world;
  DebugGui& gui = DebugGui::Of(world);
  gui.showSceneWindow = false;
  int clicks = 0;
  ImVec2 centre;
  gui.AddPanel("Cheats", [&] {
    if (ImGui::Button("Add coins")) ++clicks;
    ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    // Taken from the button's real rectangle, so the clicks below do not depend on style or
    // layout.
    centre = ImVec2((a.x + b.x) / 2, (a.y + b.y) / 2);
  });
  Frame(gui, ImVec2(-100, -100), false);  // a new window is measured on its first frame
  Frame(gui, ImVec2(-100, -100), false);  // and drawn from the second
  ASSERT_GT(centre.x, 0);
  const ImDrawData* dd = gui.drawData();
  ASSERT_NE(dd, nullptr);
  EXPECT_TRUE(dd->Valid);
  EXPECT_GT(dd->TotalVtxCount, 0);

  Frame(gui, centre, false);
  Frame(gui, centre, true);
  EXPECT_EQ(clicks, 0) << "a button fires on release";
  Frame(gui, centre, false);
  EXPECT_EQ(clicks, 1);
  // The button stays up here, so a click is counted on the release itself and not on every frame
  // after it.
  Frame(gui, centre, false);
  EXPECT_EQ(clicks, 1);
  // Pressed on the button but released elsewhere: no click.
  Frame(gui, centre, true);
  Frame(gui, ImVec2(centre.x + 500, centre.y + 500), true);
  Frame(gui, ImVec2(centre.x + 500, centre.y + 500), false);
  EXPECT_EQ(clicks, 1);
  // Two measuring frames, four around the first click and three for the drag away make nine.
  EXPECT_EQ(gui.framesDrawn(), 9);
}

TEST(DebugGui, F1TogglesItAndPanelsComeAndGo) {
  World world;
  InputSystem& input = world.GetOrAddSystem<InputSystem>();
  DebugGui& gui = DebugGui::Of(world);
  EXPECT_FALSE(gui.visible());
  // F1 falls in the first Run(3) and the backquote in the second, so each toggle is checked alone.
  input.PlayScript(InputScript().Press(1, KeyCode::F1).Press(4, KeyCode::Backquote));
  world.Run(3);
  EXPECT_TRUE(gui.visible());
  world.Run(3);
  EXPECT_FALSE(gui.visible());

  int drawn = 0;
  int token = gui.AddPanel("A", [&] { ++drawn; });
  // The GUI is hidden by now, but DrawFrame does not look at visible(); only the overlay does.
  gui.DrawFrame();
  gui.RemovePanel(token);
  gui.DrawFrame();
  EXPECT_EQ(drawn, 1);
}

struct Tuning : Behaviour {
  float speed = 2.5f;
  std::string label = "fast";
  std::vector<int> steps{1, 2};
  template <class V>
  void Reflect(V& v) {
    // The base fields come along too; the edit of "enabled" below relies on that.
    Behaviour::Reflect(v);
    v("speed", speed);
    v("label", label);
    v("steps", steps);
  }
};

TEST(SceneInspector, ShowsAndEditsReflectedFieldsAsJson) {
  World world;
  // The inspector edits fields through their JSON traits, which a type gets when it registers.
  RegisterComponent<Tuning>();
  GameObject* go = GameObject::Create("Rider");
  auto* t = go->AddComponent<Tuning>();
  EXPECT_EQ(SceneInspector::FieldText(*t, "speed"), "2.5");
  EXPECT_EQ(SceneInspector::FieldText(*t, "label"), "\"fast\"");
  EXPECT_EQ(SceneInspector::FieldText(*t, "steps"), "[1,2]");
  EXPECT_EQ(SceneInspector::ApplyField(*t, "speed", "4"), "");
  EXPECT_EQ(t->speed, 4.0f);
  EXPECT_EQ(SceneInspector::ApplyField(*t, "steps", "[3, 4, 5]"), "");
  EXPECT_EQ(t->steps, (std::vector<int>{3, 4, 5}));

  // The 6 is valid and only element 1 fails, so this checks that the whole list is put back.
  std::string err = SceneInspector::ApplyField(*t, "steps", "[6, \"x\"]");
  EXPECT_NE(err.find("/1: expected an integer"), std::string::npos) << err;
  EXPECT_EQ(t->steps, (std::vector<int>{3, 4, 5})) << "a value that does not read is left as it was";
  EXPECT_NE(SceneInspector::ApplyField(*t, "speed", "fast!").find("not JSON"), std::string::npos);
  EXPECT_EQ(t->speed, 4.0f);

  EXPECT_EQ(SceneInspector::ApplyField(*t, "enabled", "false"), "");
  EXPECT_FALSE(t->enabled());
  EXPECT_FALSE(t->isActiveAndEnabled());

  // The scene window draws the tree and the selected object's fields.
  DebugGui& gui = DebugGui::Of(world);
  gui.inspector().Select(go);
  gui.DrawFrame();
  gui.DrawFrame();
  EXPECT_GT(gui.drawData()->TotalVtxCount, 0);
}

TEST(DebugGui, DrawsOverTheFrameWithTheOpenGLBackend) {
  testing::GLWorld gl(320, 240);
  ASSERT_NE(gl.rs, nullptr);
  gl.AddCamera();  // clears to black
  DebugGui& gui = DebugGui::Of(gl.world);
  gui.showSceneWindow = false;
  gui.AddPanel("Info", [] { ImGui::Text("hello"); });
  auto litPixels = [&] {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(gl.rs->ReadPixels(rgba, w, h));
    int lit = 0;
    // A pixel counts once if red, green or blue is non-zero: (10, 0, 0, 255) adds 1 and (0, 0, 0,
    // 255) adds 0, since alpha is ignored.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) lit += (rgba[i] | rgba[i + 1] | rgba[i + 2]) != 0;
    return lit;
  };
  gl.world.Tick(1 / 60.f);
  EXPECT_EQ(litPixels(), 0) << "hidden until toggled";
  gui.SetVisible(true);
  gl.world.Run(2);  // a new window shows from its second frame
  EXPECT_EQ(gui.framesDrawn(), 2);
  EXPECT_GT(litPixels(), 1000) << "the panel window covers part of the frame";
}

}  // namespace
}  // namespace eng
