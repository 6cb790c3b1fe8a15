/*
 * Makes the animator and its controller asset known to the registries, before JSON naming them is
 * loaded.
 */
#include "engine/animation/animation_components.h"

#include "engine/animation/animator.h"
#include "engine/core/component_type.h"
#include "engine/serial/asset.h"

namespace eng {

void RegisterAnimationComponents() {
  ComponentRegistry::Register<Animator>();
  AssetRegistry::Register<AnimatorController>();
}

}  // namespace eng
