/*
 * Looks up the settings stored as a service of a world, either the current one or one passed in.
 */
#include "engine/render/render_settings.h"

#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/material.h"

namespace eng {

RenderSettings& RenderSettings::Get() { return World::Get().Service<RenderSettings>(); }
RenderSettings& RenderSettings::Of(World& world) { return world.Service<RenderSettings>(); }

}  // namespace eng
