/*
 * Hands the render component types to RegisterComponent one by one in a single place, so a new
 * component needs both its include and its own line here before this module registers it.
 */
#include "engine/render/render_components.h"

#include "engine/core/component_type.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_range_io.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/serial/register_component.h"

namespace eng {

void RegisterRenderComponents() {
  RegisterComponent<Camera>();
  RegisterComponent<Light>();
  RegisterComponent<MeshFilter>();
  RegisterComponent<MeshRenderer>();
  RegisterComponent<ParticleSystem>();
  RegisterComponent<TrailRenderer>();
}

}  // namespace eng
