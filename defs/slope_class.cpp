/*
 * Measures the slope of a surface along a travel direction and sorts it into a landing class.
 */
#include "defs/slope_class.h"

#include "defs/player_def.h"
#include "engine/math/vector3.h"

float SlopeSignedAngle(const eng::Vector3& from, const eng::Vector3& to, const eng::Vector3& right) {
  return eng::Vec3::SignedAngle(from, to, right);
}

float GroundSlopeAngle(const eng::Vector3& normal, const eng::Vector3& reference, const eng::Vector3& right) {
  // Subtracting the sideways part means a bank across the travel does not alter the angle.
  const eng::Vector3 n = normal - right * glm::dot(normal, right);
  return SlopeSignedAngle(n, reference, right);
}

float GroundSlopeAngle(const eng::Vector3& normal, const eng::Vector3& right) {
  return GroundSlopeAngle(normal, eng::Vec3::up, right);
}

// Both comparisons are strict: with thresholds -1 and 8, angles of exactly -1 and 8 are Normal.
SlopeClass ClassifySlope(float angle, float perfectAngleThreshold, float loseAngleThreshold) {
  if (angle < perfectAngleThreshold) return SlopeClass::Good;
  if (angle > loseAngleThreshold) return SlopeClass::Bad;
  return SlopeClass::Normal;
}

SlopeClass ClassifySlope(float angle, const PlayerDef& player) {
  return ClassifySlope(angle, player.perfectAngleThreshold, player.loseAngleThreshold);
}
