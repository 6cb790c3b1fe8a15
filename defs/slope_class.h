#pragma once
#include "engine/math/types.h"

struct PlayerDef;

// Landing quality of a surface, shared by the rider's landing judgement, the piste colours, the
// terrain chunks and the ground materials so that what the ground shows is what a landing gets.
enum class SlopeClass { Good, Normal, Bad };

// Signed angle in degrees from `from` to `to`: the unsigned angle, negated when
// right · (from × to) < 0. 0 when either vector is (nearly) zero.
float SlopeSignedAngle(const eng::Vector3& from, const eng::Vector3& to, const eng::Vector3& right);

// Ground angle of a surface normal along a direction of travel: its component along `right`
// (the travel's horizontal right, a unit vector) removed, then the signed angle to `reference`
// about `right`. With reference = up this is the slope along the travel, whatever way it heads:
// for right = +X, ground descending along +Z gives minus its slope and a climb plus its slope.
// The piste colours and the landing judgement both measure this way, so what a player sees on
// the ground is what a landing there along the piste gets.
float GroundSlopeAngle(const eng::Vector3& normal, const eng::Vector3& reference, const eng::Vector3& right);
float GroundSlopeAngle(const eng::Vector3& normal, const eng::Vector3& right);  // reference = up

// Below perfectAngleThreshold: Good; otherwise above loseAngleThreshold: Bad; else Normal.
// Pass -infinity as perfectAngleThreshold where Good is not possible (a landing too slow for
// "Perfect" is still judged Bad or Normal by the same rule).
SlopeClass ClassifySlope(float angle, float perfectAngleThreshold, float loseAngleThreshold);
SlopeClass ClassifySlope(float angle, const PlayerDef& player);
