/*
 * Turns a DrawList into GL calls. Init builds the shader program and the vertex layout and needs a
 * current GL context; while there is no program, the public Draw does nothing. Each draw uploads
 * the whole list's vertices and indices once, then walks the commands, setting scissor and texture
 * for each before drawing its index range. Projection and scissor both work in pixels from the
 * bottom-left corner.
 */
#include "engine/render/ui_renderer.h"

#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/driver_allocations.h"
#include "engine/render/ui_renderer_impl.h"

namespace eng {

UIRenderer::UIRenderer() : impl_(std::make_unique<Impl>()) {}
UIRenderer::~UIRenderer() = default;

void UIRenderer::Draw(const DrawList& list) {
  if (impl_->program) impl_->Draw(list);
}
bool UIRenderer::active() const { return impl_->program != nullptr; }
int UIRenderer::width() const { return impl_->width; }
int UIRenderer::height() const { return impl_->height; }

void UIRenderer::Impl::Init(GpuTextureCache* tex, bool gles, std::string* log) {
  textures = tex;
  const ShaderInfo* info = ShaderLibrary::Find("UI");
  program = GlProgram::Build(*info, gles, log);
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The vertex array object remembers this binding but not the GL_ARRAY_BUFFER one, which is why
  // Draw rebinds vbo and not ibo. The vertex array must already be bound here.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  const GLsizei stride = sizeof(UIVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
  glEnableVertexAttribArray(3);
  // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UIVertex, color)));
  glBindVertexArray(0);
}

void UIRenderer::Impl::Shutdown() {
  // With the program gone, active() turns false and the public Draw becomes a no-op.
  program.reset();
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ibo) glDeleteBuffers(1, &ibo);
  vao = vbo = ibo = 0;
}

void UIRenderer::Impl::Draw(const DrawList& list) {
  if (list.empty() || width <= 0 || height <= 0) return;
  DriverAllocationScope driverScope;  // GL calls only
  glUseProgram(program->id());
  Matrix4x4 proj = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
  glUniformMatrix4fv(program->loc.viewProj, 1, GL_FALSE, glm::value_ptr(proj));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 × 0.5 =
  // 0.75, where GL_SRC_ALPHA would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UIVertex)),
               list.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
               list.indices().data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const DrawCommand& cmd : list.commands()) {
    if (!cmd.indexCount) continue;
    if (cmd.clip) {
      glEnable(GL_SCISSOR_TEST);
      // Edges round outward so partly covered pixels survive: 10.4 to 20.2 becomes 10 to 21. The
      // clamp matters because glScissor rejects negative sizes.
      int x0 = static_cast<int>(std::floor(cmd.clipRect.x)), y0 = static_cast<int>(std::floor(cmd.clipRect.y));
      int x1 = static_cast<int>(std::ceil(cmd.clipRect.xMax())), y1 = static_cast<int>(std::ceil(cmd.clipRect.yMax()));
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, textures->Get(cmd.texture));
    // With an index buffer bound, the last argument is a byte offset: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
  }
  // Left on, the scissor would also cut later draws and clears.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace eng
