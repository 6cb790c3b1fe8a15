#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world_system.h"

struct ImDrawData;
struct ImGuiContext;
struct ImGuiIO;

namespace eng {

class RenderSystem;
class SceneInspector;

// The world's immediate-mode debug GUI (Dear ImGui): panels registered by game code, plus a
// scene window listing the object tree and the selected object's reflected fields. Toggled
// with F1 or the backquote key; drawn after everything else as the render system's last
// overlay. Headless (no GL) a frame can still be built with ImGui's null backend: DrawFrame
// runs the panels, which is how tests drive them.
class DebugGui : public WorldSystem {
 public:
  static DebugGui& Of(World& world);

  DebugGui();
  ~DebugGui() override;

  // After input (which it reads), before the render system, so that the world tears it down
  // while the window and GL context still exist.
  int Order() const override { return 50; }
  void PollEvents(World& world) override;

  // A window named `name` whose contents `draw` emits with ImGui calls every frame while the
  // GUI is shown. Returns a token for RemovePanel.
  int AddPanel(std::string name, std::function<void()> draw);
  void RemovePanel(int token);

  bool visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  bool showSceneWindow = true;

  // Builds one ImGui frame with every panel; with the GL backends when hooked to a render
  // system, else headless (display size from Screen, no drawing).
  void DrawFrame();
  // Runs after the platform backend filled the input state and before ImGui::NewFrame: tests
  // put synthetic mouse positions and buttons here.
  std::function<void(ImGuiIO&)> beforeNewFrame;

  ImGuiContext* context() const { return ctx_; }
  // The last frame's draw lists (valid until the next DrawFrame).
  const ImDrawData* drawData() const;
  SceneInspector& inspector() { return *inspector_; }
  int framesDrawn() const { return frames_; }
  // Whether ImGui wants the pointer or keyboard (gameplay input should then ignore them).
  bool wantsPointer() const;
  bool wantsKeyboard() const;

 private:
  void Hook(World& world);
  void InitBackends();
  void ShutdownBackends();

  struct Panel {
    int token;
    std::string name;
    std::function<void()> draw;
  };
  ImGuiContext* ctx_ = nullptr;
  std::vector<Panel> panels_;
  int nextToken_ = 1;
  bool visible_ = false;
  bool hooked_ = false;
  bool backends_ = false;
  int frames_ = 0;
  World* world_ = nullptr;
  RenderSystem* render_ = nullptr;
  int inputListener_ = 0;
  std::unique_ptr<SceneInspector> inspector_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
