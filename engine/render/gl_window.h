#pragma once
// Internal to the renderer: the SDL window, its GL context and the offscreen framebuffer.
#include <string>

#include <epoxy/gl.h>

struct SDL_Window;

namespace eng {

struct RenderConfig;

class GlWindow {
 public:
  // Opens the window and a GL 3.3 core context (GLES 3.0 where only that exists). On failure
  // returns false with a message saying what failed and what to do.
  bool Open(const RenderConfig& config, std::string& error);
  void Close();
  ~GlWindow() { Close(); }

  // Binds what the frame draws into: the framebuffer object when offscreen, else the window.
  void BindTarget();
  void Present();
  // Current drawable size (the framebuffer object's when offscreen).
  void Size(int& width, int& height) const;
  // Rows bottom-up, RGBA8, from the current target.
  void ReadPixels(int x, int y, int width, int height, unsigned char* out);

  SDL_Window* window() const { return window_; }
  void* context() const { return context_; }
  bool gles() const { return gles_; }
  bool offscreen() const { return fbo_ != 0; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool sdlVideo_ = false;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int fboWidth_ = 0, fboHeight_ = 0;
};

}  // namespace eng
