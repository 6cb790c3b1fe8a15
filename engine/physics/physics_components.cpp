/*
 * Registers the body and collider components in one call, which has to come before they are looked
 * up by name; a further component type needs its own line here.
 */
#include "engine/physics/physics_components.h"

#include "engine/core/component_type.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask_io.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/serial/register_component.h"

namespace eng {

void RegisterPhysicsComponents() {
  RegisterComponent<Rigidbody>();
  RegisterComponent<BoxCollider>();
  RegisterComponent<SphereCollider>();
  RegisterComponent<CapsuleCollider>();
  RegisterComponent<MeshCollider>();
}

}  // namespace eng
