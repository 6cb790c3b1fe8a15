#pragma once
// Internal to the renderer: a linked GLSL program for one ShaderInfo.
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/shader_library.h"

namespace eng {

class GlProgram {
 public:
  // Compiles and links; on failure returns null and fills log with the compiler's words.
  static std::unique_ptr<GlProgram> Build(const ShaderInfo& info, bool gles, std::string* log);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return id_; }
  const ShaderInfo& info() const { return *info_; }
  GLint Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }

  // Scene uniforms, looked up once.
  struct Locations {
    GLint model = -1, viewProj = -1, normalMatrix = -1, invViewProj = -1, cameraPos = -1;
    GLint lightDir = -1, lightColor = -1, ambientSky = -1, ambientEquator = -1, ambientGround = -1;
    GLint fogColor = -1, fogParams = -1;
  } loc;
  struct PropertyBinding {
    const ShaderProperty* property;
    size_t index;  // in the ShaderInfo's properties
    GLint location;
    GLint scaleOffset;  // <name>_ST for textures
    int unit;           // texture unit
    GLint bound = -1;   // <name>_On for textures: 1 when the material sets one, so the shader can
                        // skip sampling the default white (texture fetches are dear on a CPU rasteriser)
  };
  std::vector<PropertyBinding> properties;
  std::vector<std::pair<std::string, GLint>> keywords;
  // Frame uniforms are written once per camera per program: the stamp says for which.
  uint64_t sceneStamp = 0;

 private:
  GlProgram() = default;
  GLuint id_ = 0;
  const ShaderInfo* info_ = nullptr;
};

}  // namespace eng
