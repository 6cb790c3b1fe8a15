#include "track/objects/obstacle_script.h"

#include "track/objects/find_rider.h"

void ObstacleScript::OnTriggerEnter(eng::Collider& other) {
  ITrackRider* rider = FindRider(other);
  if (!rider) return;
  if (slowPlayer) rider->TakeObstacle(gameover);
  // A deadly obstacle stays whole: the race ends against it.
  if (destructible && !gameover) destructible->StartDestruction();
}

void ObstacleScript::ResetPrefab() {
  if (destructible) destructible->ResetScript();
}
