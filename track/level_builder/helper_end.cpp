/*
 * Puts the end marker midway between the two edge markers and turns it along the horizontal
 * perpendicular of the line joining them.
 */
#include "track/level_builder/helper_end.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"

void HelperEnd::PlacePosition() {
  eng::Transform* end = endPosition.get();
  eng::Transform *l = left.get(), *r = right.get();
  if (!end || !l || !r) return;
  const eng::Vector3 a = l->position(), b = r->position();
  end->set_position((a + b) * 0.5f);
  // Mirroring swaps the sides, so the difference is reversed to keep the facing. Left to right
  // along +X gives +Z; coincident or vertically aligned markers leave the rotation alone.
  eng::Vector3 d = transform().lossyScale().x < 0 ? a - b : b - a;
  const float len = glm::length(d);
  d = len > 0.00001f ? d / len : eng::Vector3(0);
  const eng::Vector3 look = glm::cross(d, eng::Vector3(0, 1, 0));
  if (glm::length(look) > 0.0f) end->set_rotation(eng::Quat::LookRotation(look));
}
