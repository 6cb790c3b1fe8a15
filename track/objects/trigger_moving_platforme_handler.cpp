/*
 * Looks for a zone on the entered collider or its parents and activates it, ignoring other
 * colliders.
 */
#include "track/objects/trigger_moving_platforme_handler.h"

#include "engine/physics/collider.h"
#include "track/objects/trigger_moving_platforme.h"

void TriggerMovingPlatformeHandler::OnTriggerEnter(eng::Collider& other) {
  if (auto* zone = other.GetComponentInParent<TriggerMovingPlatforme>()) zone->ActiveObstacle();
}
