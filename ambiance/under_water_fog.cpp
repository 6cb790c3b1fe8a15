/*
 * Draws height fog as a blended full-screen pass over the rendered picture. OnEnable registers an
 * overlay callback with the render system, which leads to Draw; Draw builds the shader on first
 * use, then sends the camera, colour and height values and draws one triangle. OnDisable removes
 * the callback but keeps the GPU objects for the next enable, and OnDestroy frees them.
 */
#include "ambiance/under_water_fog.h"

#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/driver_allocations.h"
#include "engine/render/gl_program.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"

namespace Ambiance {

namespace {

// One triangle covers the screen without a vertex buffer: IDs 0, 1 and 2 give (-1,-1), (3,-1) and
// (-1,3), and the parts outside the view are clipped.
const char* kFogVertex = R"(
out vec2 v_Ndc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_Ndc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// No depth is read: each view ray is followed from startDistance to the scene's fog end, and
// the fog grows with the part of it that lies below the fog height.
const char* kFogFragment = R"(
in vec2 v_Ndc;
layout(location = 0) out vec4 o_Color;
uniform mat4 u_InvViewProj;
uniform vec3 u_CameraPos;
uniform vec4 u_FogColor;
uniform vec4 u_Params;  // height, density, start, end
void main() {
  vec4 far = u_InvViewProj * vec4(v_Ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - u_CameraPos);
  float t0 = u_Params.z, t1 = max(u_Params.w, u_Params.z);
  float h = u_Params.x - u_CameraPos.y;
  if (abs(dir.y) > 1e-5) {
    float tc = h / dir.y;
    if (dir.y > 0.0) t1 = min(t1, tc); else t0 = max(t0, tc);
  } else if (h < 0.0) {
    t1 = t0;
  }
  float len = max(t1 - t0, 0.0);
  float fog = 1.0 - exp(-u_Params.y * len);
  o_Color = vec4(u_FogColor.rgb, clamp(fog * u_FogColor.a, 0.0, 1.0));
}
)";

}  // namespace

// GL objects and uniform locations shared by all draws of one component; failed stops further
// builds after the first error.
struct UnderWaterFog::Gpu {
  std::unique_ptr<eng::GlProgram> program;
  eng::ShaderInfo info;
  GLuint vao = 0;
  bool failed = false;
  GLint invViewProj = -1, cameraPos = -1, color = -1, params = -1;
  ~Gpu() {
    if (vao) glDeleteVertexArrays(1, &vao);
  }
};

void UnderWaterFog::OnEnable() {
  if (!ownedMaterial_) {
    // Holds the effect's values for the inspector and for code that reads a material.
    ownedMaterial_ = std::make_unique<eng::Material>("Unlit", fogShader);
    fogMaterial.Reset(ownedMaterial_.get());
  }
  auto* rs = eng::World::Get().GetSystem<eng::RenderSystem>();
  // A token of zero or more means the overlay is already registered, and a second one would blend
  // the fog twice.
  if (!rs || !rs->hasContext() || overlayToken_ >= 0) return;
  std::weak_ptr<Gpu> alive;
  if (!gpu_) gpu_ = std::make_shared<Gpu>();
  // The callback holds only a weak reference, so it draws nothing once OnDestroy has released
  // gpu_.
  alive = gpu_;
  // Below the canvas (order 0): the interface stays clear of the fog.
  overlayToken_ = rs->AddOverlay(
      [this, alive] {
        if (alive.lock()) Draw();
      },
      -10);
}

void UnderWaterFog::OnDisable() {
  if (overlayToken_ < 0) return;
  if (auto* rs = eng::World::Get().GetSystem<eng::RenderSystem>()) rs->RemoveOverlay(overlayToken_);
  overlayToken_ = -1;
}

void UnderWaterFog::OnDestroy() {
  // The callback goes first so that nothing can draw with the objects freed below.
  OnDisable();
  eng::DriverAllocationScope scope;
  gpu_.reset();
}

void UnderWaterFog::Draw() {
  if (fogColor.a <= 0.0f) return;
  auto* cam = gameObject().GetComponent<eng::Camera>();
  if (!cam) cam = eng::Camera::main();
  if (!cam || !gpu_ || gpu_->failed) return;
  Gpu& g = *gpu_;
  eng::DriverAllocationScope scope;
  if (!g.program) {
    g.info.name = fogShader;
    g.info.vertexSource = kFogVertex;
    g.info.fragmentSource = kFogFragment;
    std::string log;
    auto* rs = eng::World::Get().GetSystem<eng::RenderSystem>();
    g.program = eng::GlProgram::Build(g.info, rs && rs->isGLES(), &log);
    if (!g.program) {
      g.failed = true;
      eng::Debug::LogError("UnderWaterFog: shader " + fogShader + " did not build: " + log, this);
      return;
    }
    g.invViewProj = g.program->Location("u_InvViewProj");
    g.cameraPos = g.program->Location("u_CameraPos");
    g.color = g.program->Location("u_FogColor");
    g.params = g.program->Location("u_Params");
    glGenVertexArrays(1, &g.vao);
  }
  const eng::RenderSettings& settings = eng::RenderSettings::Get();
  const eng::Matrix4x4 inv = glm::inverse(cam->viewProjectionMatrix());
  const eng::Vector3 pos = cam->transform().position();
  glUseProgram(g.program->id());
  glUniformMatrix4fv(g.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3f(g.cameraPos, pos.x, pos.y, pos.z);
  glUniform4f(g.color, fogColor.r, fogColor.g, fogColor.b, fogColor.a);
  const float end = settings.fog ? settings.fogEndDistance : cam->farClipPlane;
  // Example with height 0, start 0 and density 0.08: from y = -3 along dir.y = 0.5 the ray leaves
  // the fog after 3 / 0.5 = 6 units, giving 1 - exp(-0.48), about 0.38.
  glUniform4f(g.params, height, heightDensity, startDistance, end);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Core-profile OpenGL needs a vertex array bound even when no attributes are read.
  glBindVertexArray(g.vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Depth writes go back on, since a mask left off would also block later depth clears.
  glDepthMask(GL_TRUE);
}

}  // namespace Ambiance
