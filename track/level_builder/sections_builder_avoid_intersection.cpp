/*
 * Tests two upright volumes for overlap using only world positions and scales; rotation plays no
 * part.
 */
#include "track/level_builder/sections_builder_avoid_intersection.h"

#include <cmath>

#include "engine/core/game_object.h"

bool SectionsBuilderAvoidIntersection::IsIntersecting(const eng::Transform& other) const {
  const eng::Vector3 a = transform().position(), b = other.position();
  const eng::Vector3 sa = transform().lossyScale(), sb = other.lossyScale();
  const float horizontal = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
  // X is a radius but Y a full height, hence the half: two volumes of scale (5, 40, 5) meet when
  // less than 10 apart horizontally and less than 40 vertically. The absolute values cover
  // mirrored sections, whose scale is negative.
  return horizontal < std::abs(sb.x) + std::abs(sa.x) && std::abs(a.y - b.y) < (std::abs(sb.y) + std::abs(sa.y)) * 0.5f;
}
