/*
 * Turns the arrow toward the forced target on each Step, about the vertical axis only, and hides
 * it while there is no target.
 */
#include "ui/hud/player_dir_arrow.h"

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "match/core_controller.h"

void PlayerDirArrow::Step() {
  eng::GameObject* arrow = dirArrow.get();
  if (!arrow) return;
  eng::Transform* target = forceTarget.get();
  if (arrow->activeSelf() != (target != nullptr)) arrow->SetActive(target != nullptr);
  if (!target) return;
  eng::Vector3 dir = target->position() - arrow->transform().position();
  // Dropping the height keeps the arrow level: (3, 5, 4) becomes (3, 0, 4), then (0.6, 0, 0.8)
  // once normalized.
  dir.y = 0.0f;
  // A target straight above or below leaves no direction to normalize, so the last rotation stays.
  if (glm::length(dir) < 1e-4f) return;
  arrow->transform().set_rotation(eng::Quat::LookRotation(glm::normalize(dir), eng::Vector3(0, 1, 0)));
}

void PlayerDirArrow::Setup(CoreController* core) {
  coreController.Reset(core);
  // Sets the arrow's visibility and direction at once, without waiting for the first Update.
  Step();
}
