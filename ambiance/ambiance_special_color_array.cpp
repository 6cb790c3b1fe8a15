/*
 * Applies a list of material overrides to a renderer in one go. A missing material cancels the
 * whole set, while a bad slot index costs only its own entry.
 */
#include "ambiance/ambiance_special_color_array.h"

#include "ambiance/ambiance_controller.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace Ambiance {

void AmbianceSpecialColorArray::Apply() {
  auto* renderer = gameObject().GetComponent<eng::Renderer>();
  if (!renderer) return;
  auto* controller = AmbianceController::Instance();
  // Built on a copy and assigned at the end, so a missing id leaves the renderer untouched.
  std::vector<eng::ObjectRef<eng::Material>> mats = renderer->sharedMaterials;
  for (const MaterialOverride& o : ids) {
    // A missing controller is treated like an unknown id. Both options are off, unlike the
    // single-slot component, which lets content choose them.
    eng::Material* mat = controller ? controller->GetSpecialMat(o.specialMatId, false, false) : nullptr;
    if (!mat) {
      eng::Debug::LogError("AmbianceSpecialColorArray failed to find special material id " + o.specialMatId, this);
      return;
    }
    // Slots are never added here. If two entries name the same slot, the later one wins.
    if (o.rendererIdx >= 0 && static_cast<size_t>(o.rendererIdx) < mats.size()) {
      mats[static_cast<size_t>(o.rendererIdx)].Reset(mat);
    } else {
      eng::Debug::LogError("AmbianceSpecialColorArray failed to set material at index " +
                               std::to_string(o.rendererIdx) + ", renderer max index is " +
                               std::to_string(static_cast<int64_t>(mats.size()) - 1),
                           this);
    }
  }
  renderer->sharedMaterials = std::move(mats);
}

}  // namespace Ambiance
