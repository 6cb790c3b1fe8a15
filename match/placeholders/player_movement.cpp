/*
 * Advances the rider one fixed step while moving is set; positionZ is relative to the start, so z
 * 30 from a start at 10 reads 20.
 */
#include "match/placeholders/player_movement.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void PlayerMovement::FixedUpdate() {
  if (!moving) return;
  eng::Vector3 p = transform().position();
  p.z += speed * eng::Time::fixedDeltaTime();
  transform().set_position(p);
  positionZ = p.z - startPosZ;
}
