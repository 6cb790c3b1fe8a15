/*
 * Holds the camera at a fixed world offset from its target, 5 up and 10 back along z, whichever
 * way the target faces.
 */
#include "match/placeholders/cam_controller.h"

#include "engine/core/game_object.h"
#include "match/placeholders/player.h"

void CamController::Setup(Player* player) {
  target.Reset(player);
  calls.push_back("Setup");
}

void CamController::LateUpdate() {
  // Behind and above the rider.
  if (Player* p = target.get()) transform().set_position(p->transform().position() + eng::Vector3(0, 5, -10));
}
