/*
 * Stores one dot's state and passes it to the animator when there is one.
 */
#include "ambiance/ui_ambiances_progression_level.h"

namespace Ambiance {

void UIAmbiancesProgressionLevel::Setup(bool done, bool current) {
  done_ = done;
  current_ = current;
  if (!anim) return;
  anim->SetBool("Done", done);
  anim->SetBool("Current", current);
}

}  // namespace Ambiance
