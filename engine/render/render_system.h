#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/color.h"

struct SDL_Window;

namespace eng {

class UIRenderer;

struct RenderConfig {
  int width = 540;
  int height = 960;
  std::string title = "Downslide";
  // Draw into a framebuffer object instead of a visible window (tests, benchmarks, screenshots
  // under SDL's offscreen video driver).
  bool offscreen = false;
  bool vsync = true;
  // Ask for a GLES 3.0 context first (what phones have); on the desktop this checks that the
  // shaders also build as GLSL ES 3.00.
  bool gles = false;
};

struct RenderStats {
  int drawCalls = 0;
  int renderersVisible = 0;
  int renderersCulled = 0;
  int submeshesCulled = 0;  // parts of visible many-part meshes outside the view
  int64_t triangles = 0;
  int particles = 0;
};

// Draws the world: every enabled camera by depth (their behaviours' OnPreRender/OnPostRender
// around each), then the overlay passes other modules registered (canvas, debug GUI), then
// presents. Meshes and textures go to the GPU on first use and again when their version()
// changes. A headless world gets a render system without GL: nothing is drawn, while camera
// maths, particles and trails still run.
class RenderSystem : public WorldSystem {
 public:
  // Returns the world's render system, creating it (and its window) on first call. When the
  // window cannot be opened, logs why (suggesting --headless) and returns null.
  static RenderSystem* Create(World& world, const RenderConfig& config);

  struct Impl;
  explicit RenderSystem(std::unique_ptr<Impl> impl);
  ~RenderSystem() override;

  int Order() const override { return 100; }
  void Render(World& world) override;

  // What Render does each frame; benchmarks and screenshots call it directly.
  void RenderFrame(bool present = true);

  bool hasContext() const;
  bool isGLES() const;
  const RenderConfig& config() const;
  int width() const;
  int height() const;

  // Overlay passes run after the cameras, lowest order first; returns a token for RemoveOverlay.
  int AddOverlay(std::function<void()> pass, int order = 0);
  void RemoveOverlay(int token);
  UIRenderer& ui();

  // The last frame's pixels, RGBA8, bottom row first (size width() × height()). Offscreen this
  // reads the framebuffer object; with a window it draws the frame again without presenting.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  // One pixel of the last frame, origin bottom-left.
  Color32 ReadPixel(int x, int y);

  const RenderStats& stats() const;
  SDL_Window* window() const;
  void* glContext() const;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
