#include "engine/debuggui/debug_gui.h"

#include <algorithm>

#include <SDL.h>
#include <imgui.h>
#include <imgui/backends/imgui_impl_opengl3.h>
#include <imgui/backends/imgui_impl_sdl.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/debuggui/scene_inspector.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/render/driver_allocations.h"
#include "engine/render/render_system.h"

namespace eng {

namespace {
// ImGui keeps its current context in a global; every entry point selects this world's.
struct ContextScope {
  explicit ContextScope(ImGuiContext* c) : previous(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(c); }
  ~ContextScope() { ImGui::SetCurrentContext(previous); }
  ImGuiContext* previous;
};
}  // namespace

DebugGui& DebugGui::Of(World& world) { return world.GetOrAddSystem<DebugGui>(); }

DebugGui::DebugGui() : inspector_(std::make_unique<SceneInspector>()) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ctx_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(ctx_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the binary (or in the test's directory)
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui::SetCurrentContext(previous);
}

DebugGui::~DebugGui() {
  // Other systems may already be gone during world teardown: the input listener stays
  // registered but turns inert through alive_.
  *alive_ = false;
  ShutdownBackends();
  ImGui::DestroyContext(ctx_);
}

int DebugGui::AddPanel(std::string name, std::function<void()> draw) {
  int token = nextToken_++;
  panels_.push_back(Panel{token, std::move(name), std::move(draw)});
  return token;
}

void DebugGui::RemovePanel(int token) {
  std::erase_if(panels_, [token](const Panel& p) { return p.token == token; });
}

const ImDrawData* DebugGui::drawData() const {
  ContextScope scope(ctx_);
  return ImGui::GetDrawData();
}

bool DebugGui::wantsPointer() const {
  if (!visible_) return false;
  ContextScope scope(ctx_);
  return ImGui::GetIO().WantCaptureMouse;
}

bool DebugGui::wantsKeyboard() const {
  if (!visible_) return false;
  ContextScope scope(ctx_);
  return ImGui::GetIO().WantCaptureKeyboard;
}

void DebugGui::PollEvents(World& world) {
  world_ = &world;
  Hook(world);
  // The backquote may be typed into a debug text field; F1 always toggles.
  if (Input::GetKeyDown(KeyCode::F1) || (Input::GetKeyDown(KeyCode::Backquote) && !wantsKeyboard()))
    visible_ = !visible_;
}

void DebugGui::Hook(World& world) {
  if (hooked_) return;
  RenderSystem* rs = world.GetSystem<RenderSystem>();
  if (!rs || !rs->hasContext()) return;
  hooked_ = true;
  render_ = rs;
  std::shared_ptr<bool> alive = alive_;
  // Last overlay: after the canvas.
  rs->AddOverlay(
      [this, alive] {
        if (*alive && visible_) DrawFrame();
      },
      1000);
  if (auto* input = world.GetSystem<InputSystem>()) {
    inputListener_ = input->AddEventListener([this, alive](const SDL_Event& e) {
      if (!*alive || !backends_) return false;
      ContextScope scope(ctx_);
      ImGui_ImplSDL2_ProcessEvent(&e);
      if (!visible_) return false;
      const ImGuiIO& io = ImGui::GetIO();
      switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
          return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
          return io.WantCaptureKeyboard;
        default:
          return false;
      }
    });
  }
}

void DebugGui::InitBackends() {
  if (backends_ || !render_ || !render_->window()) return;
  DriverAllocationScope driver;  // SDL cursors and GL objects the driver keeps
  ImGui_ImplSDL2_InitForOpenGL(render_->window(), render_->glContext());
  ImGui_ImplOpenGL3_Init(render_->isGLES() ? "#version 300 es" : "#version 330 core");
  backends_ = true;
}

void DebugGui::ShutdownBackends() {
  if (!backends_) return;
  backends_ = false;
  ContextScope scope(ctx_);
  DriverAllocationScope driver;
  // Without the GL context or SDL's video the backends' objects died with them; freeing them
  // again (SDL cursors in particular) would be a double free, so their small records leak.
  if (SDL_GL_GetCurrentContext()) ImGui_ImplOpenGL3_Shutdown();
  if (SDL_WasInit(SDL_INIT_VIDEO)) ImGui_ImplSDL2_Shutdown();
}

void DebugGui::DrawFrame() {
  ContextScope scope(ctx_);
  ImGuiIO& io = ImGui::GetIO();
  if (render_) InitBackends();
  World* world = world_ ? world_ : World::Current();
  if (backends_) {
    DriverAllocationScope driver;  // the first frame creates the GL device objects
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
  } else {
    // Null backend: sizes from the screen, a built font atlas, no textures.
    if (!io.Fonts->IsBuilt()) {
      unsigned char* pixels = nullptr;
      int w = 0, h = 0;
      io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    float dt = world ? world->time().unscaledDeltaTime : 0.0f;
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
  }
  if (beforeNewFrame) beforeNewFrame(io);
  ImGui::NewFrame();
  auto panels = panels_;  // a panel may add or remove panels
  for (auto& p : panels) {
    if (ImGui::Begin(p.name.c_str())) {
      if (p.draw) p.draw();
    }
    ImGui::End();
  }
  if (showSceneWindow && world) inspector_->Draw(*world);
  ImGui::Render();
  if (backends_) {
    DriverAllocationScope driver;
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  }
  ++frames_;
}

}  // namespace eng
