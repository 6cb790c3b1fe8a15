/*
 * Turns a rider's touch into a boost and ignores other colliders.
 */
#include "track/objects/boost_script.h"

#include "track/objects/find_rider.h"

void BoostScript::OnTriggerEnter(eng::Collider& other) {
  ITrackRider* rider = FindRider(other);
  if (rider) rider->TakeBoost();
}
