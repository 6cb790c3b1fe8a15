/*
 * Moves the object only when Place() is called, not every frame.
 */
#include "toolkit/utils/place_between.h"

namespace Ovix::MoxaToolkit {

void PlaceBetween::Place() {
  if (!obj1 || !obj2) return;
  transform().set_position((obj1->position() + obj2->position()) * 0.5f);
}

}  // namespace Ovix::MoxaToolkit
