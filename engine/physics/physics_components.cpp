/*
 * Enters the rigid body and the four collider kinds in the component registry. A new physics
 * component needs its own line here before it can be loaded by name.
 */
#include "engine/physics/physics_components.h"

#include "engine/core/component_type.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace eng {

void RegisterPhysicsComponents() {
  ComponentRegistry::Register<Rigidbody>();
  ComponentRegistry::Register<BoxCollider>();
  ComponentRegistry::Register<SphereCollider>();
  ComponentRegistry::Register<CapsuleCollider>();
  ComponentRegistry::Register<MeshCollider>();
}

}  // namespace eng
