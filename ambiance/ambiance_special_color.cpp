/*
 * Looks up a special material by id in the scene's theme controller and puts it into one slot of
 * the renderer on the same object.
 */
#include "ambiance/ambiance_special_color.h"

#include "ambiance/ambiance_controller.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace Ambiance {

void AmbianceSpecialColor::Apply() {
  auto* renderer = gameObject().GetComponent<eng::Renderer>();
  if (!renderer) return;
  // A scene without themes keeps the materials its objects were authored with.
  auto* controller = AmbianceController::Instance();
  if (!controller) return;
  eng::Material* mat = controller->GetSpecialMat(id, allowSpecialPiste, allowFlip);
  if (!mat) {
    eng::Debug::LogError("AmbianceSpecialColor failed to find special material id " + id, this);
    return;
  }
  // Checked before the cast, because -1 would turn into a huge unsigned slot.
  if (matIdx < 0) {
    eng::Debug::LogError("AmbianceSpecialColor has a negative material slot " + std::to_string(matIdx), this);
    return;
  }
  auto slot = static_cast<size_t>(matIdx);
  // With one material and matIdx 2 the list grows to three, leaving slot 1 an empty reference.
  if (slot >= renderer->sharedMaterials.size()) renderer->sharedMaterials.resize(slot + 1);
  renderer->sharedMaterials[slot].Reset(mat);
}

}  // namespace Ambiance
