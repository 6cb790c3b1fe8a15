/*
 * One draw serves all three axes, either multiplying the existing local scale or replacing it
 * uniformly.
 */
#include "track/sections/random_scale.h"

#include "engine/core/game_object.h"
#include "toolkit/random/moxa_random.h"

void RandomScale::Start() {
  const float s = Ovix::MoxaToolkit::MoxaRandom::MinMax(minMaxScale.x, minMaxScale.y);
  transform().set_localScale(applyToOriginalScale ? transform().localScale() * s : eng::Vector3(s));
}
