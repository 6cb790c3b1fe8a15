/*
 * Hides a graphic when an enabled Mask on the graphic's own object has showMaskGraphic off.
 */
#include "engine/ui/mask.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace eng {

bool Mask::ShowsGraphic(const Graphic& g) {
  for (auto* m : g.gameObject().GetComponents<Mask>())
    if (m->enabled() && !m->showMaskGraphic) return false;
  return true;
}

}  // namespace eng
