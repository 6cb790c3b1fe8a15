/*
 * Draws an angle for each enabled axis and combines them into one local rotation. A disabled axis
 * draws nothing, so switching one on shifts later results of the shared generator.
 */
#include "track/sections/random_rotation.h"

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "toolkit/random/moxa_random.h"

using Ovix::MoxaToolkit::MoxaRandom;

void RandomRotation::Start() {
  const eng::Quaternion base = addToExisting ? transform().localRotation() : eng::Quaternion(1, 0, 0, 0);
  const float x = rotationX ? MoxaRandom::MinMax(minMaxRotX.x, minMaxRotX.y) : 0.0f;
  const float y = rotationY ? MoxaRandom::MinMax(minMaxRotY.x, minMaxRotY.y) : 0.0f;
  const float z = rotationZ ? MoxaRandom::MinMax(minMaxRotZ.x, minMaxRotZ.y) : 0.0f;
  transform().set_localRotation(base * eng::Quat::Euler(x, y, z));
}
