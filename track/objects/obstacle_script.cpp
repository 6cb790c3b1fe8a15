#include "track/objects/obstacle_script.h"

#include "track/objects/find_rider.h"

void ObstacleScript::OnTriggerEnter(eng::Collider& other) {
  Player* rider = FindRider(other);
  if (!rider) return;
  if (slowPlayer && rider->playerMovement) rider->playerMovement->TakeObstacle(gameover);
  // A deadly obstacle stays whole: the race ends against it.
  if (destructible && !gameover) destructible->StartDestruction();
}

void ObstacleScript::ResetPrefab() {
  if (destructible) destructible->ResetScript();
}
