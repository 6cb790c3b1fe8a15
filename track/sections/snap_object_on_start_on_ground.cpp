/*
 * Shares one drop routine between the first start and each pooled reuse. Every Snap switches the
 * component off again, so Update costs nothing until OnReset sets the pending flag and re-enables
 * it.
 */
#include "track/sections/snap_object_on_start_on_ground.h"

#include "engine/core/game_object.h"
#include "engine/physics/raycast_hit.h"
#include "track/sections/ground_probe.h"

void SnapObjectOnStartOnGround::Snap() {
  pending_ = false;
  set_enabled(false);  // nothing to do until handed out again
  eng::RaycastHit hit;
  if (!ProbeGround(transform().position(), groundLayer, hit)) return;
  transform().SetPositionAndRotation(hit.point, takeRotation ? RotationUpTo(hit.normal) : eng::Quaternion(1, 0, 0, 0));
}

void SnapObjectOnStartOnGround::OnReset() {
  pending_ = true;
  set_enabled(true);
}

void SnapObjectOnStartOnGround::Update() {
  if (pending_) Snap();
}
