/*
 * Turns a ShaderInfo's two GLSL sources into a linked program with its uniform locations. Build
 * compiles both stages, links them, then fills loc, properties and keywords; a step that fails
 * deletes the GL objects made up to then. A GL context must be current for building and for
 * destroying.
 */
#include "engine/render/gl_program.h"

namespace eng {

namespace {
GLuint Compile(GLenum stage, const std::string& source, std::string* log) {
  GLuint s = glCreateShader(stage);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint n = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
    // The reported length counts the closing zero and can be 0 without a log, hence at least one
    // character; c_str() below cuts the text at that zero.
    std::string text(static_cast<size_t>(n > 0 ? n : 1), '\0');
    glGetShaderInfoLog(s, n, nullptr, text.data());
    if (log) *log += (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + std::string(text.c_str());
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const ShaderInfo& info, bool gles, std::string* log) {
  const std::string prefix = ShaderLibrary::VersionPrefix(gles);
  GLuint vs = Compile(GL_VERTEX_SHADER, prefix + info.vertexSource, log);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, prefix + info.fragmentSource, log);
  // Tested after both compiles, so the log can hold the errors of both stages.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return nullptr;
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // Attached shaders are only flagged for deletion here; GL frees them with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint n = 0;
    glGetProgramiv(id, GL_INFO_LOG_LENGTH, &n);
    std::string text(static_cast<size_t>(n > 0 ? n : 1), '\0');
    glGetProgramInfoLog(id, n, nullptr, text.data());
    if (log) *log += "link: " + std::string(text.c_str());
    glDeleteProgram(id);
    return nullptr;
  }
  std::unique_ptr<GlProgram> p(new GlProgram());
  p->id_ = id;
  // Kept as a pointer, as are the bindings' properties, so info must outlive the program.
  p->info_ = &info;
  auto& l = p->loc;
  l.model = p->Location("u_Model");
  l.viewProj = p->Location("u_ViewProj");
  l.normalMatrix = p->Location("u_NormalMatrix");
  l.invViewProj = p->Location("u_InvViewProj");
  l.cameraPos = p->Location("u_CameraPos");
  l.lightDir = p->Location("u_LightDir");
  l.lightColor = p->Location("u_LightColor");
  l.ambientSky = p->Location("u_AmbientSky");
  l.ambientEquator = p->Location("u_AmbientEquator");
  l.ambientGround = p->Location("u_AmbientGround");
  l.fogColor = p->Location("u_FogColor");
  l.fogParams = p->Location("u_FogParams");
  glUseProgram(id);
  int unit = 0;
  for (size_t i = 0; i < info.properties.size(); ++i) {
    const ShaderProperty& prop = info.properties[i];
    GLint loc = p->Location(prop.name.c_str());
    if (loc < 0) continue;  // declared for HasProperty, unused by this program
    PropertyBinding b{&prop, i, loc, -1, -1};
    if (prop.type == ShaderPropertyType::Texture) {
      // Only textures the program uses take a unit: used, unused, used gives 0, none, 1.
      b.unit = unit++;
      b.scaleOffset = p->Location((prop.name + "_ST").c_str());
      b.bound = p->Location((prop.name + "_On").c_str());
      glUniform1i(loc, b.unit);
    }
    p->properties.push_back(b);
  }
  // Keywords without a uniform stay in with location -1, so positions match info.keywords.
  for (const auto& [keyword, uniform] : info.keywords) p->keywords.emplace_back(keyword, p->Location(uniform.c_str()));
  glUseProgram(0);
  return p;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

}  // namespace eng
