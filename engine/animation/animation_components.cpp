/*
 * Registers the animator and its controller asset type, so it has to run before JSON naming either
 * is loaded.
 */
#include "engine/animation/animation_components.h"

#include "engine/animation/animator.h"
#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"

namespace eng {

void RegisterAnimationComponents() {
  RegisterComponent<Animator>();
  AssetRegistry::Register<AnimatorController>();
}

}  // namespace eng
