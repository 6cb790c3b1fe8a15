/*
 * Brings up SDL video, a window and a GL context, and for offscreen use a framebuffer object that
 * stands in for the window. Open works in stages, and a failure after SDL video has started goes
 * through Close, which releases whatever exists so far. A nonzero fbo_ is the switch for the rest:
 * binding, size, presenting and reading back all follow it. BindTarget, Present, Size and
 * ReadPixels expect a successful Open.
 */
#include "engine/render/gl_window.h"

#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "engine/render/driver_allocations.h"
#include "engine/render/render_system.h"

namespace eng {

namespace {
const char* kNoDisplayHint =
    "Run with --headless to play without a window, or set SDL_VIDEODRIVER=offscreen to render without a display.";

bool FallbackDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
}  // namespace

bool GlWindow::Open(const RenderConfig& config, std::string& error) {
  DriverAllocationScope driverScope;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("Cannot start SDL video (") + SDL_GetError() + "): no display? " + kNoDisplayHint;
    return false;
  }
  // Set only once SDL video has started, so that Close makes exactly one matching
  // SDL_QuitSubSystem call.
  sdlVideo_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  // A non-empty SDL_VIDEODRIVER means the driver was chosen on purpose, so offscreen or dummy is
  // then accepted. An empty value counts as unset.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // SDL quietly falls back to its offscreen driver when no display answers; a player asking for
  // a window would then see nothing at all.
  if (!config.offscreen && FallbackDriver(driver) && !(asked && *asked)) {
    error = std::string("No display found (SDL fell back to the \"") + driver + "\" video driver). " + kNoDisplayHint;
    Close();
    return false;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  auto askCore = [] {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  };
  auto askES = [] {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  };
  if (config.gles)
    askES();
  else
    askCore();
  Uint32 flags =
      SDL_WINDOW_OPENGL | (config.offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                             config.height, flags);
  if (!window_) {
    // The message is built before Close, whose own SDL calls could replace the error text.
    error = std::string("Cannot open a window (") + SDL_GetError() + "). " + kNoDisplayHint;
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  // Records the kind of context obtained, not the kind asked for. If this attempt failed it is
  // false until the retry below.
  gles_ = config.gles && context_;
  if (!context_) {
    // Phones and some EGL stacks have only GLES 3, others only desktop GL; the shaders are
    // written for both.
    if (config.gles)
      askCore();
    else
      askES();
    context_ = SDL_GL_CreateContext(window_);
    // The retry asked for the opposite profile, so success here means GLES exactly when
    // config.gles was false.
    gles_ = !config.gles && context_;
  }
  if (!context_) {
    error = std::string("Cannot create an OpenGL 3.3 or GLES 3.0 context (") + SDL_GetError() + "). " + kNoDisplayHint;
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);

  // The hidden window only supplies the context; drawing goes to these renderbuffers, whose size
  // stays fixed at the configured one.
  if (config.offscreen) {
    fboWidth_ = config.width;
    fboHeight_ = config.height;
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, fboWidth_, fboHeight_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, fboWidth_, fboHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      error = "Cannot make the offscreen framebuffer (status " + std::to_string(status) + ")";
      Close();
      return false;
    }
  }
  return true;
}

// Releases in reverse order of creation. Each handle is cleared afterwards, so a second call, such
// as the destructor's after a failed Open, does nothing.
void GlWindow::Close() {
  DriverAllocationScope driverScope;
  if (context_) {
    // GL objects belong to the context, so they have to go before it is deleted.
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (sdlVideo_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdlVideo_ = false;
  }
}

// With no framebuffer object fbo_ is 0, which is GL's name for the window's own framebuffer.
void GlWindow::BindTarget() { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void GlWindow::Present() {
  if (!fbo_ && window_) SDL_GL_SwapWindow(window_);
}

void GlWindow::Size(int& width, int& height) const {
  if (fbo_) {
    width = fboWidth_;
    height = fboHeight_;
    return;
  }
  // Pixels, not window units: on a high-DPI display an 800x600 window may report 1600x1200.
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

// The caller's buffer must hold width * height * 4 bytes; a 2x2 read fills 16. The target stays
// bound afterwards.
void GlWindow::ReadPixels(int x, int y, int width, int height, unsigned char* out) {
  BindTarget();
  // The back buffer holds the frame just drawn, and its contents are undefined after a swap, so
  // read a window before Present.
  if (!fbo_) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

}  // namespace eng
