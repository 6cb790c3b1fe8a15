/*
 * Each builder creates one GameObject, sets its layer by name, places it and adds a collider.
 * MakeBox returns the object with no Rigidbody, so it is static unless the caller adds one or
 * parents it under a body; MakeBall returns the body it added.
 */
#pragma once
// Small scene builders shared by the physics tests and benchmarks.
#include <string>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace eng::testing {

// The size goes to the collider and not to the Transform's scale, so children and TransformPoint
// keep working in plain world units.
inline GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size,
                           const char* layer = "Default", bool trigger = false) {
  GameObject* go = GameObject::Create(name);
  go->set_layer(LayerMask::NameToLayer(layer));
  go->transform().set_position(position);
  auto* box = go->AddComponent<BoxCollider>();
  box->set_size(size);
  box->set_isTrigger(trigger);
  return go;
}

// A dynamic ball: Rigidbody and SphereCollider on one object.
inline Rigidbody* MakeBall(const std::string& name, const Vector3& position, float radius = 0.5f,
                           const char* layer = "player") {
  GameObject* go = GameObject::Create(name);
  go->set_layer(LayerMask::NameToLayer(layer));
  go->transform().set_position(position);
  // The collider is there before the Rigidbody, which claims it when added.
  go->AddComponent<SphereCollider>()->set_radius(radius);
  return go->AddComponent<Rigidbody>();
}

}  // namespace eng::testing
