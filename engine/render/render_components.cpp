/*
 * Enters the module's component types in the ComponentRegistry, which JSON loading uses to create
 * them; a new render component needs a line here too.
 */
#include "engine/render/render_components.h"

#include "engine/core/component_type.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace eng {

void RegisterRenderComponents() {
  ComponentRegistry::Register<Camera>();
  ComponentRegistry::Register<Light>();
  ComponentRegistry::Register<MeshFilter>();
  ComponentRegistry::Register<MeshRenderer>();
  ComponentRegistry::Register<ParticleSystem>();
  ComponentRegistry::Register<TrailRenderer>();
}

}  // namespace eng
