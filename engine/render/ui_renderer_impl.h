#pragma once
// Internal to the renderer: the GL half of UIRenderer.
#include <memory>

#include <epoxy/gl.h>

#include "engine/render/gl_program.h"
#include "engine/render/gpu_resources.h"
#include "engine/render/ui_renderer.h"

namespace eng {

struct UIRenderer::Impl {
  // Set up by the render system once its context exists.
  void Init(GpuTextureCache* textures, bool gles, std::string* log);
  void Shutdown();
  void Draw(const DrawList& list);

  std::unique_ptr<GlProgram> program;
  GpuTextureCache* textures = nullptr;
  GLuint vao = 0, vbo = 0, ibo = 0;
  int width = 0, height = 0;
};

}  // namespace eng
