/*
 * Turns a trigger contact into a boost on the rider's movement component.
 */
#include "track/objects/boost_script.h"

#include "track/objects/find_rider.h"

void BoostScript::OnTriggerEnter(eng::Collider& other) {
  Player* rider = FindRider(other);
  if (rider && rider->playerMovement) rider->playerMovement->TakeBoost();
}
