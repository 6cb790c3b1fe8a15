/*
 * Draws the frames of one world with OpenGL, camera by camera in depth order. For each camera,
 * SetupScene gathers the light, ambient and fog values, Collect turns the visible renderers into a
 * sorted list of DrawItems, Upload sends the streamed trail and particle geometry, and Execute
 * issues the draws, opaque items first, then the sky, then transparent ones. Overlay passes run on
 * top once the cameras are done. The state sits in Impl, whose scratch lists are refilled during
 * the frame, so these steps depend on their order. A headless world has no context and draws
 * nothing.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include <SDL.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/mesh/mesh.h"
#include "engine/platform/screen.h"
#include "engine/render/bounds_util.h"
#include "engine/render/camera.h"
#include "engine/render/driver_allocations.h"
#include "engine/render/dynamic_geometry.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_window.h"
#include "engine/render/gpu_resources.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_library.h"
#include "engine/render/texture2d.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/ui_renderer.h"
#include "engine/render/ui_renderer_impl.h"

namespace eng {

namespace {

// One indexed draw. Its pointers are borrowed, so program, material and GPU mesh must outlive the
// camera's Execute calls.
struct DrawItem {
  GlProgram* program;
  const Material* material;
  const GpuMesh* mesh;  // null: the frame's stream buffer
  // Range in the index buffer, counted in indices, not bytes or triangles: first 36 with count 6
  // draws two triangles, starting 144 bytes in.
  uint32_t first;
  uint32_t count;
  Matrix4x4 model;
  bool mirrored;
  float distance;  // squared, from the camera to the bounds' centre
  int queue;
  int sortingOrder;
};

struct Overlay {
  int token;
  int order;
  std::function<void()> pass;
};

// Cameras by depth, ties in enable order; an insertion sort, which (unlike std::stable_sort)
// takes no temporary buffer.
void SortByDepth(std::vector<ObjectRef<Camera>>& cams) {
  // The strict comparison leaves equal depths in place: depths 1, 0, 0 come out with the two zeros
  // in their old order, then the 1. The refs are dereferenced unchecked, so sort right after the
  // snapshot, before a hook can destroy a camera.
  for (size_t i = 1; i < cams.size(); ++i)
    for (size_t j = i; j > 0 && cams[j - 1]->depth > cams[j]->depth; --j) std::swap(cams[j - 1], cams[j]);
}

// Runs a callback from outside the renderer and turns whatever it throws into a log entry, so one
// failing hook or overlay does not abort the rest of the frame. The context may be null, as it is
// for overlays.
template <class F>
void Guarded(const Object* context, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogException(e.what(), context);
  } catch (...) {
    Debug::LogException("unknown exception", context);
  }
}

}  // namespace

struct RenderSystem::Impl {
  World* world = nullptr;
  RenderConfig config;
  GlWindow win;  // first member: destroyed last, after every GL object below
  bool hasContext = false;
  std::unique_ptr<GpuMeshCache> meshes;
  std::unique_ptr<GpuTextureCache> textures;
  std::unique_ptr<DynamicBuffer> stream;
  // Keyed by the address of the ShaderInfo, so the infos must stay where they are. A null value
  // records a failed build, which keeps it from being compiled and reported again on later draws.
  std::unordered_map<const ShaderInfo*, std::unique_ptr<GlProgram>> programs;
  std::unique_ptr<GlProgram> errorProgram;
  GLuint emptyVao = 0;
  UIRenderer ui;
  // Shared, so a frame's snapshot of the passes copies pointers, never the functions.
  std::vector<std::shared_ptr<Overlay>> overlays;
  std::vector<std::shared_ptr<Overlay>> passScratch;
  std::vector<ObjectRef<Camera>> camScratch;
  std::vector<ObjectRef<Behaviour>> hookScratch;
  int nextOverlayToken = 1;
  RenderStats stats;
  uint64_t frame = 0;
  uint64_t sceneStamp = 0;
  std::unordered_set<std::string> loggedShaders;
  std::unordered_set<int> loggedRenderers;
  std::unique_ptr<Texture2D> softDot;
  std::unique_ptr<Material> defaultParticles;
  std::unique_ptr<Material> defaultTrail;
  std::vector<DrawItem> items;
  size_t firstTransparent = 0;  // items before it are opaque
  std::vector<StreamVertex> streamVertices;
  std::vector<uint32_t> streamIndices;
  int width = 0, height = 0;

  // Scene uniforms of the camera being drawn.
  struct {
    Matrix4x4 viewProj{1.0f};
    Vector3 cameraPos{0.0f};
    Vector3 lightDir{0, -1, 0};
    Vector3 lightColor{0.0f};
    Vector3 ambient[3];
    Vector3 fogColor{0.0f};
    Vector3 fogParams{0.0f};
  } scene;

  // GL deletes act on the current context, so this context is made current first and everything
  // that owns GL objects is released before win goes. The UI shuts down ahead of the texture
  // cache, whose pointer it was given in InitGL. With no context there is nothing to release.
  ~Impl() {
    if (!hasContext) return;
    SDL_GL_MakeCurrent(win.window(), win.context());
    ui.impl()->Shutdown();
    programs.clear();
    errorProgram.reset();
    stream.reset();
    meshes.reset();
    textures.reset();
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
  }

  // Runs once, after the window has opened. The caches come first because the UI takes the texture
  // cache's pointer, and the error program precedes the built-in shaders because ProgramFor falls
  // back on it.
  void InitGL() {
    hasContext = true;
    meshes = std::make_unique<GpuMeshCache>();
    textures = std::make_unique<GpuTextureCache>();
    stream = std::make_unique<DynamicBuffer>();
    glGenVertexArrays(1, &emptyVao);
    std::string log;
    errorProgram = GlProgram::Build(ShaderLibrary::Error(), win.gles(), &log);
    if (!errorProgram) Debug::LogError("Render: the error shader does not compile: " + log);
    log.clear();
    ui.impl()->Init(textures.get(), win.gles(), &log);
    if (!log.empty()) Debug::LogError("Render: shader \"UI\" does not compile: " + log);
    softDot = Texture2D::SoftDot(64);
    softDot->wrapMode = TextureWrapMode::Clamp;
    defaultParticles = std::make_unique<Material>("Particles/Additive", "Default-Particle");
    defaultParticles->set_mainTexture(softDot.get());
    defaultTrail = std::make_unique<Material>("Particles/Alpha", "Default-Trail");
    // Compile every built-in shader now: the first frame should not stall, and a driver that
    // rejects one says so at start-up.
    for (const ShaderInfo& s : ShaderLibrary::All())
      if (s.name != "UI") ProgramFor(s);
  }

  // Builds a shader's program on first use and afterwards serves it from the map. A failed build
  // yields the error program, which can itself be null, so callers must check the result.
  GlProgram* ProgramFor(const ShaderInfo& info) {
    auto it = programs.find(&info);
    if (it != programs.end()) return it->second ? it->second.get() : errorProgram.get();
    std::string log;
    auto p = GlProgram::Build(info, win.gles(), &log);
    if (!p) Debug::LogError("Render: shader \"" + info.name + "\" does not compile, drawing it magenta: " + log);
    GlProgram* raw = p.get();
    programs[&info] = std::move(p);
    return raw ? raw : errorProgram.get();
  }

  // The program that draws a material; the magenta one (logged once) when there is none.
  GlProgram* ProgramFor(const Material* m, const Renderer* owner, size_t slot) {
    if (!m) {
      if (owner && loggedRenderers.insert(owner->InstanceId()).second)
        Debug::LogError("Renderer on \"" + owner->gameObject().name() + "\" has no material in slot " +
                            std::to_string(slot) + "; drawing it magenta",
                        owner);
      return errorProgram.get();
    }
    if (!m->shader()) {
      if (loggedShaders.insert(m->shaderName()).second)
        Debug::LogError("Shader \"" + m->shaderName() + "\" not found (material \"" + m->name() +
                        "\"); drawing it magenta");
      return errorProgram.get();
    }
    return ProgramFor(*m->shader());
  }

  // Sends the camera's values to a program at most once per camera: with three materials on one
  // shader, the second and third find the stamp equal and return. The program must already be in
  // use, since glUniform calls write to the current one.
  void SetSceneUniforms(GlProgram& p) {
    if (p.sceneStamp == sceneStamp) return;
    p.sceneStamp = sceneStamp;
    auto& l = p.loc;
    if (l.viewProj >= 0) glUniformMatrix4fv(l.viewProj, 1, GL_FALSE, glm::value_ptr(scene.viewProj));
    if (l.cameraPos >= 0) glUniform3fv(l.cameraPos, 1, glm::value_ptr(scene.cameraPos));
    if (l.lightDir >= 0) glUniform3fv(l.lightDir, 1, glm::value_ptr(scene.lightDir));
    if (l.lightColor >= 0) glUniform3fv(l.lightColor, 1, glm::value_ptr(scene.lightColor));
    if (l.ambientSky >= 0) glUniform3fv(l.ambientSky, 1, glm::value_ptr(scene.ambient[0]));
    if (l.ambientEquator >= 0) glUniform3fv(l.ambientEquator, 1, glm::value_ptr(scene.ambient[1]));
    if (l.ambientGround >= 0) glUniform3fv(l.ambientGround, 1, glm::value_ptr(scene.ambient[2]));
    if (l.fogColor >= 0) glUniform3fv(l.fogColor, 1, glm::value_ptr(scene.fogColor));
    if (l.fogParams >= 0) glUniform3fv(l.fogParams, 1, glm::value_ptr(scene.fogParams));
  }

  // Loads a material's property values into the program, which must be current. The material may
  // be null; the shader's default values and textures then apply and the keywords are off.
  void BindMaterial(GlProgram& p, const Material* m) {
    // A material of this program's shader reads its values through the slots it resolved once;
    // another (the magenta fallback's) by name.
    if (m && m->shader() == &p.info()) {
      for (const auto& b : p.properties) {
        const ShaderProperty& prop = *b.property;
        if (prop.type == ShaderPropertyType::Texture) {
          Vector2 s, o;
          const Texture2D* t = m->BoundTexture(b.index, s, o);
          BindTexture(b, prop, t, s, o);
        } else if (prop.type == ShaderPropertyType::Float) {
          glUniform1f(b.location, m->BoundVector(b.index).x);
        } else {
          glUniform4fv(b.location, 1, glm::value_ptr(m->BoundVector(b.index)));
        }
      }
      for (size_t k = 0; k < p.keywords.size(); ++k)
        if (p.keywords[k].second >= 0) glUniform1f(p.keywords[k].second, m->BoundKeyword(k) ? 1.0f : 0.0f);
      return;
    }
    for (const auto& b : p.properties) {
      const ShaderProperty& prop = *b.property;
      switch (prop.type) {
        case ShaderPropertyType::Color:
        case ShaderPropertyType::Vector: {
          Vector4 v = m ? m->GetVector(prop.name) : prop.defaultValue;
          glUniform4fv(b.location, 1, glm::value_ptr(v));
          break;
        }
        case ShaderPropertyType::Float:
          glUniform1f(b.location, m ? m->GetFloat(prop.name) : prop.defaultValue.x);
          break;
        case ShaderPropertyType::Texture: {
          std::string_view name = prop.name;
          // When the material has a texture under the alias, the alias replaces the name for scale
          // and offset as well, so all three come from the same entry.
          if (m && !prop.alias.empty() && m->GetTexture(prop.alias)) name = prop.alias;
          const Texture2D* t = m ? m->GetTexture(name) : nullptr;
          Vector2 s = m ? m->GetTextureScale(name) : Vector2(1.0f);
          Vector2 o = m ? m->GetTextureOffset(name) : Vector2(0.0f);
          BindTexture(b, prop, t, s, o);
          break;
        }
      }
    }
    for (const auto& [keyword, loc] : p.keywords)
      if (loc >= 0) glUniform1f(loc, m && m->IsKeywordEnabled(keyword) ? 1.0f : 0.0f);
  }

  // Puts a texture on the unit reserved for its property. Without one, the built-in texture named
  // by the property stands in, so the unit does not keep what an earlier material bound; the bound
  // uniform then tells the shader that it is only a substitute.
  void BindTexture(const GlProgram::PropertyBinding& b, const ShaderProperty& prop, const Texture2D* t,
                   const Vector2& s, const Vector2& o) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(b.unit));
    glBindTexture(GL_TEXTURE_2D, t ? textures->Get(t) : textures->Builtin(prop.defaultTexture));
    if (b.bound >= 0) glUniform1f(b.bound, t ? 1.0f : 0.0f);
    if (b.scaleOffset >= 0) glUniform4f(b.scaleOffset, s.x, s.y, o.x, o.y);
  }

  void ApplyBlend(const ShaderInfo& s, int queue) {
    BlendMode blend = s.blend;
    bool depthWrite = s.depthWrite;
    // An opaque shader pushed into the transparent queue blends by alpha.
    if (blend == BlendMode::Opaque && queue >= kTransparentThreshold) {
      blend = BlendMode::Alpha;
      // Depth writes would let a see-through surface hide other transparent items behind it that
      // are drawn later.
      depthWrite = false;
    }
    if (blend == BlendMode::Opaque) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      // Both modes treat alpha separately from colour. Additive sums colours, 0.2 + 0.5 giving
      // 0.7, and keeps the target's alpha. Alpha mode accumulates coverage: source alpha 0.5 over
      // a target alpha of 1 gives 0.5 + 1 * 0.5 = 1, so an opaque target stays opaque.
      if (blend == BlendMode::Additive)
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    if (s.cullBack)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
  }

  // Fills the scene values for one camera and raises the stamp, which makes each program fetch
  // them anew at its next use. It must run before Collect, which takes the frustum and eye
  // position from here.
  void SetupScene(const Camera& cam) {
    ++sceneStamp;
    scene.viewProj = cam.viewProjectionMatrix();
    scene.cameraPos = cam.transform().position();
    RenderSettings& rs = RenderSettings::Of(*world);
    const Light* sun = rs.sun.get();
    if (sun && !sun->isActiveAndEnabled()) sun = nullptr;
    if (!sun) {
      // Brightness is intensity times the largest colour channel: intensity 2 with colour (0.5,
      // 0.25, 0.1) scores 1.0 and beats a white light of 0.8. Starting at -1 lets even a black
      // light win when it is alone, and ties keep the light listed first.
      float best = -1.0f;
      for (const Light* l : world->Service<RenderScene>().lights) {
        float power = l->intensity * l->color.maxColorComponent();
        if (power > best) best = power, sun = l;
      }
    }
    if (sun) {
      scene.lightDir = sun->direction();
      scene.lightColor = Vector3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
    } else {
      scene.lightDir = Vector3(0, -1, 0);
      scene.lightColor = Vector3(0.0f);
    }
    auto rgb = [&](const Color& c) { return Vector3(c.r, c.g, c.b) * rs.ambientIntensity; };
    if (rs.ambientMode == AmbientMode::Trilight) {
      scene.ambient[0] = rgb(rs.ambientSkyColor);
      scene.ambient[1] = rgb(rs.ambientEquatorColor);
      scene.ambient[2] = rgb(rs.ambientGroundColor);
    } else {
      scene.ambient[0] = scene.ambient[1] = scene.ambient[2] = rgb(rs.ambientLight);
    }
    scene.fogColor = Vector3(rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    scene.fogParams = Vector3(rs.fogStartDistance, rs.fogEndDistance, rs.fog ? 1.0f : 0.0f);
  }

  void Clear(const Camera& cam, bool& drawSky) {
    DriverAllocationScope driverScope;  // GL calls only
    drawSky = false;
    // glClear obeys the depth mask, so a mask left off by an earlier draw would leave the old
    // depth values in place.
    glDepthMask(GL_TRUE);
    Color bg = cam.backgroundColor;
    switch (cam.clearFlags) {
      case CameraClearFlags::Skybox:
        drawSky = RenderSettings::Of(*world).skybox.get() != nullptr;
        [[fallthrough]];
      case CameraClearFlags::SolidColor:
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
      case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
      case CameraClearFlags::Nothing:
        break;
    }
  }

  void DrawSky(const Camera& cam) {
    const Material* sky = RenderSettings::Of(*world).skybox.get();
    if (!sky->shader() || !sky->shader()->skybox) {
      std::string key = "sky:" + sky->shaderName();
      if (loggedShaders.insert(key).second)
        Debug::LogError("Skybox material \"" + sky->name() + "\" uses shader \"" + sky->shaderName() +
                        "\", which is not a skybox shader; drawing the sky magenta");
      glClearColor(1, 0, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      return;
    }
    GlProgram* p = ProgramFor(*sky->shader());
    DriverAllocationScope driverScope;
    // Also holds when both are null, that is when neither the sky shader nor the error shader
    // could be built.
    if (p == errorProgram.get()) {
      glClearColor(1, 0, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      return;
    }
    Matrix4x4 view = cam.worldToCameraMatrix();
    view[3] = Vector4(0, 0, 0, 1);  // rotation only: the sky is infinitely far
    Matrix4x4 inv = glm::inverse(cam.projectionMatrix() * view);
    glUseProgram(p->id());
    glUniformMatrix4fv(p->loc.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    BindMaterial(*p, sky);
    // Drawn after the opaque geometry at the far plane with the depth test on, so only the
    // pixels nothing covers pay for the sky.
    glEnable(GL_DEPTH_TEST);
    // A far-plane depth equals the default cleared depth of 1, so a strict less-than test would
    // reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
  }

  // Builds the sorted draw list for one camera and, as a side effect, the streamed vertices and
  // indices its trail and particle items refer to. Upload must therefore run after this and before
  // Execute. Components are filtered by layer, then by bounds, so hidden ones cost no geometry.
  void Collect(const Camera& cam) {
    items.clear();
    streamVertices.clear();
    streamIndices.clear();
    const Frustum frustum = Frustum::FromMatrix(scene.viewProj);
    const Vector3 eye = scene.cameraPos;
    const Vector3 right = cam.transform().right(), up = cam.transform().up();
    RenderScene& rsc = world->Service<RenderScene>();
    for (MeshRenderer* mr : rsc.meshRenderers) {
      // Layer n is drawn if bit n of the mask is set; layer 5 tests bit 5. The & 31 keeps the
      // shift within 32 bits, so layer 33 would test bit 1.
      if (!((cam.cullingMask >> (mr->gameObject().layer() & 31)) & 1u)) continue;
      Mesh* mesh = mr->mesh();
      if (!mesh || mesh->vertices.empty()) continue;
      const Matrix4x4& model = mr->transform().localToWorldMatrix();
      Bounds b = TransformBounds(mesh->bounds(), model);
      if (!frustum.Intersects(b)) {
        ++stats.renderersCulled;
        continue;
      }
      ++stats.renderersVisible;
      const GpuMesh* g = meshes->Get(*mesh);
      // A negative determinant means the transform flips handedness: scale (-1, 1, 1) gives -1,
      // while (-1, -1, 1) gives +1 and needs no change of winding.
      bool mirrored = glm::determinant(glm::mat3(model)) < 0;
      float dist = glm::dot(b.center - eye, b.center - eye);
      // Parts pair with material slots by index, and the shorter list decides: three parts with
      // two materials draw parts 0 and 1.
      size_t n = std::min(g->submeshes.size(), mr->sharedMaterials.size());
      if (mr->sharedMaterials.empty() && !g->submeshes.empty()) n = 1;  // no slot at all: magenta
      // A mesh of many parts (a level's fused ground) is culled part by part; its parts sort
      // by their own distance.
      const bool perSubmesh = n > 1;
      for (size_t s = 0; s < n; ++s) {
        if (!g->submeshes[s].count) continue;
        float d = dist;
        if (perSubmesh) {
          Bounds sb = TransformBounds(mesh->subMeshBounds(static_cast<int>(s)), model);
          if (!frustum.Intersects(sb)) {
            ++stats.submeshesCulled;
            continue;
          }
          d = glm::dot(sb.center - eye, sb.center - eye);
        }
        const Material* m = s < mr->sharedMaterials.size() ? mr->sharedMaterials[s].get() : nullptr;
        GlProgram* p = ProgramFor(m, mr, s);
        if (!p) continue;
        items.push_back({p, m, g, g->submeshes[s].first, g->submeshes[s].count, model, mirrored, d,
                         m ? m->renderQueue() : kGeometryQueue, mr->sortingOrder});
      }
    }
    for (TrailRenderer* tr : rsc.trailRenderers) {
      if (!((cam.cullingMask >> (tr->gameObject().layer() & 31)) & 1u)) continue;
      Bounds b = tr->bounds();
      if (!frustum.Intersects(b)) {
        ++stats.renderersCulled;
        continue;
      }
      uint32_t first = static_cast<uint32_t>(streamIndices.size());
      AppendTrailStrip(*tr, eye, streamVertices, streamIndices);
      uint32_t count = static_cast<uint32_t>(streamIndices.size()) - first;
      if (!count) continue;
      ++stats.renderersVisible;
      const Material* m = tr->sharedMaterial() ? tr->sharedMaterial() : defaultTrail.get();
      GlProgram* p = ProgramFor(m, tr, 0);
      if (!p) continue;
      // Identity model: streamed vertices are already in world space, hence no mirroring either.
      items.push_back({p, m, nullptr, first, count, Matrix4x4(1.0f), false, glm::dot(b.center - eye, b.center - eye),
                       m->renderQueue(), tr->sortingOrder});
    }
    for (ParticleSystem* ps : rsc.particleSystems) {
      if (ps->particles().empty()) continue;
      if (!((cam.cullingMask >> (ps->gameObject().layer() & 31)) & 1u)) continue;
      Bounds b = ps->WorldBounds();
      if (!frustum.Intersects(b)) {
        ++stats.renderersCulled;
        continue;
      }
      uint32_t first = static_cast<uint32_t>(streamIndices.size());
      AppendParticleQuads(*ps, right, up, streamVertices, streamIndices);
      uint32_t count = static_cast<uint32_t>(streamIndices.size()) - first;
      if (!count) continue;
      stats.particles += ps->particleCount();
      const Material* m = ps->material ? ps->material.get() : defaultParticles.get();
      GlProgram* p = ProgramFor(m, nullptr, 0);
      if (!p) continue;
      items.push_back({p, m, nullptr, first, count, Matrix4x4(1.0f), false, glm::dot(b.center - eye, b.center - eye),
                       m->renderQueue(), 0});
    }
    // Opaque front to back within a queue, so the depth test rejects hidden pixels before they
    // are shaded (a software rasteriser pays per shaded pixel, far more than per state change);
    // transparent back to front.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
      // Opaque items precede transparent ones whatever else differs. Program and material only
      // break ties at equal distance, grouping items that can share state. Between transparent
      // items of one queue at squared distances 25 and 4, the 25 is drawn first; sortingOrder
      // counts only where queue and distance are equal.
      bool ta = a.queue >= kTransparentThreshold, tb = b.queue >= kTransparentThreshold;
      if (ta != tb) return !ta;
      if (!ta) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.program != b.program) return a.program < b.program;
        return a.material < b.material;
      }
      if (a.queue != b.queue) return a.queue < b.queue;
      if (a.distance != b.distance) return a.distance > b.distance;
      return a.sortingOrder < b.sortingOrder;
    });
    // Stays at the end if nothing is transparent, which makes the second Execute call an empty
    // range. With items 0 to 4 opaque and more after them, it becomes 5 and the sky is drawn
    // between items 4 and 5.
    firstTransparent = items.size();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].queue >= kTransparentThreshold) {
        firstTransparent = i;
        break;
      }
  }

  // GL calls only: the driver builds shader variants on first use here (see DriverAllocationScope).
  void Upload() {
    DriverAllocationScope driverScope;
    if (!streamIndices.empty()) stream->Upload(streamVertices, streamIndices);
  }

  // Draws items [begin, end) of the sorted list.
  void Execute(size_t begin, size_t end) {
    DriverAllocationScope driverScope;
    // The last state set is remembered here and GL is called only when the next item differs. The
    // memory starts empty on each call, because DrawSky and overlays change the state in between.
    GlProgram* program = nullptr;
    const Material* material = nullptr;
    GLuint vao = 0;
    bool first = true;
    int frontFace = -1;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    for (size_t i = begin; i < end; ++i) {
      const DrawItem& it = items[i];
      bool programChanged = it.program != program;
      if (programChanged) {
        program = it.program;
        glUseProgram(program->id());
        SetSceneUniforms(*program);
      }
      if (programChanged || it.material != material || first) {
        material = it.material;
        BindMaterial(*program, material);
        ApplyBlend(program->info(), it.queue);
        first = false;
      }
      if (program->loc.model >= 0) glUniformMatrix4fv(program->loc.model, 1, GL_FALSE, glm::value_ptr(it.model));
      if (program->loc.normalMatrix >= 0) {
        // Normals need the inverse transpose to stay perpendicular under uneven scale: scale (2,
        // 1, 1) turns into (0.5, 1, 1).
        glm::mat3 nm = glm::inverseTranspose(glm::mat3(it.model));
        glUniformMatrix3fv(program->loc.normalMatrix, 1, GL_FALSE, glm::value_ptr(nm));
      }
      // Front faces are clockwise on screen; a mirroring transform turns them round.
      int ff = it.mirrored ? GL_CCW : GL_CW;
      if (ff != frontFace) glFrontFace(static_cast<GLenum>(frontFace = ff));
      GLuint v = it.mesh ? it.mesh->vao : stream->vao();
      if (v != vao) glBindVertexArray(vao = v);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(it.first) * sizeof(uint32_t)));
      ++stats.drawCalls;
      stats.triangles += it.count / 3;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // Calls OnPreRender or OnPostRender on the active behaviours of the camera's object. They are
  // first copied into refs that read null after destruction, because a hook may add, remove or
  // destroy components while the loop runs.
  void CallCameraHooks(Camera& cam, bool pre) {
    std::vector<ObjectRef<Behaviour>>& list = hookScratch;
    list.clear();
    for (auto& c : cam.gameObject().components())
      if (c->type().isBehaviour) list.emplace_back(static_cast<Behaviour*>(c.get()));
    for (auto& ref : list) {
      Behaviour* b = ref.get();
      if (!b || !b->isActiveAndEnabled()) continue;
      Guarded(b, [&] { pre ? b->OnPreRender() : b->OnPostRender(); });
    }
  }

  void RenderFrame(bool present) {
    if (!hasContext) return;
    {
      DriverAllocationScope driverScope;
      SDL_GL_MakeCurrent(win.window(), win.context());
      win.Size(width, height);
      win.BindTarget();
      glViewport(0, 0, width, height);
      glDisable(GL_SCISSOR_TEST);
    }
    stats = RenderStats();
    Screen::SetResolution(*world, width, height);
    ui.impl()->width = width;
    ui.impl()->height = height;

    // Snapshots: a camera hook or an overlay pass may enable, disable or destroy cameras and
    // passes.
    std::vector<ObjectRef<Camera>>& cams = camScratch;
    cams.clear();
    for (Camera* c : world->Service<RenderScene>().cameras) cams.emplace_back(c);
    SortByDepth(cams);
    if (cams.empty()) {
      DriverAllocationScope driverScope;
      glDepthMask(GL_TRUE);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (auto& ref : cams) {
      if (!ref) continue;
      CallCameraHooks(*ref, true);
      // The pre-render hook may have destroyed or disabled its own camera, so it is tested again.
      if (!ref || !ref->isActiveAndEnabled()) continue;
      Camera& cam = *ref;
      SetupScene(cam);
      bool sky = false;
      Clear(cam, sky);
      Collect(cam);
      Upload();
      Execute(0, firstTransparent);
      if (sky) DrawSky(cam);
      Execute(firstTransparent, items.size());
      CallCameraHooks(cam, false);
    }

    // The copied pointers keep a pass alive and running for this frame even if another pass
    // removes it; clearing the list afterwards lets it be freed.
    passScratch.assign(overlays.begin(), overlays.end());
    for (auto& o : passScratch) {
      glViewport(0, 0, width, height);
      Guarded(nullptr, [&] { o->pass(); });
    }
    passScratch.clear();
    if (present) {
      DriverAllocationScope driverScope;
      win.Present();
    }
    // Sweeps the GPU caches at frames 300, 600 and so on, after the draws, because the items hold
    // pointers to cached meshes.
    if (++frame % 300 == 0) {
      meshes->Sweep();
      textures->Sweep();
    }
  }
};

RenderSystem::RenderSystem(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RenderSystem::~RenderSystem() = default;

// Returns the world's existing system if there is one, and config is then ignored. Returns null if
// the window cannot be opened; impl is then destroyed with hasContext still false. A headless
// world skips window and GL and still gets a system, which answers size queries from config.
RenderSystem* RenderSystem::Create(World& world, const RenderConfig& config) {
  if (auto* existing = world.GetSystem<RenderSystem>()) return existing;
  auto impl = std::make_unique<Impl>();
  impl->world = &world;
  impl->config = config;
  Screen::SetResolution(world, config.width, config.height);
  if (!world.config().headless) {
    std::string error;
    if (!impl->win.Open(config, error)) {
      Debug::LogError(error);
      return nullptr;
    }
    impl->InitGL();
  }
  return &world.GetOrAddSystem<RenderSystem>(std::move(impl));
}

void RenderSystem::Render(World&) { impl_->RenderFrame(true); }
void RenderSystem::RenderFrame(bool present) { impl_->RenderFrame(present); }
bool RenderSystem::hasContext() const { return impl_->hasContext; }
bool RenderSystem::isGLES() const { return impl_->win.gles(); }
const RenderConfig& RenderSystem::config() const { return impl_->config; }
int RenderSystem::width() const { return impl_->hasContext ? impl_->width : impl_->config.width; }
int RenderSystem::height() const { return impl_->hasContext ? impl_->height : impl_->config.height; }
const RenderStats& RenderSystem::stats() const { return impl_->stats; }
SDL_Window* RenderSystem::window() const { return impl_->win.window(); }
void* RenderSystem::glContext() const { return impl_->win.context(); }
UIRenderer& RenderSystem::ui() { return impl_->ui; }

// Keeps the list sorted by order. upper_bound places a new pass after those of equal order: with
// orders 0 and 10 present, another 0 goes between them. Tokens start at 1 and count up, so 0
// matches no overlay.
int RenderSystem::AddOverlay(std::function<void()> pass, int order) {
  int token = impl_->nextOverlayToken++;
  auto& list = impl_->overlays;
  auto at = std::upper_bound(list.begin(), list.end(), order,
                             [](int o, const std::shared_ptr<Overlay>& x) { return o < x->order; });
  list.insert(at, std::make_shared<Overlay>(Overlay{token, order, std::move(pass)}));
  return token;
}

void RenderSystem::RemoveOverlay(int token) {
  std::erase_if(impl_->overlays, [token](const std::shared_ptr<Overlay>& o) { return o->token == token; });
}

// Returns false, with the outputs untouched, when there is no context. Where it has to redraw, the
// camera hooks and overlays run again too.
bool RenderSystem::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!impl_->hasContext) return false;
  // A window's back buffer is gone once presented: draw the frame again, unpresented.
  if (!impl_->win.offscreen() || impl_->frame == 0) impl_->RenderFrame(false);
  width = impl_->width;
  height = impl_->height;
  // Widened before multiplying, so the product is not computed in int; 640 by 360 needs 921600
  // bytes.
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  impl_->win.ReadPixels(0, 0, width, height, rgba.data());
  return true;
}

Color32 RenderSystem::ReadPixel(int x, int y) {
  if (!impl_->hasContext) return Color32();
  if (impl_->frame == 0) impl_->RenderFrame(false);
  unsigned char px[4] = {0, 0, 0, 0};
  impl_->win.ReadPixels(x, y, 1, 1, px);
  return Color32(px[0], px[1], px[2], px[3]);
}

}  // namespace eng
