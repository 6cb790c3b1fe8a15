/*
 * Gives a light its world direction and keeps it listed in the world's RenderScene between
 * OnEnable and OnDisable.
 */
#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_scene.h"

namespace eng {

Vector3 Light::direction() const { return transform().forward(); }
void Light::OnEnable() { RenderScene::Add(world()->Service<RenderScene>().lights, this); }
void Light::OnDisable() { RenderScene::Remove(world()->Service<RenderScene>().lights, this); }

}  // namespace eng
