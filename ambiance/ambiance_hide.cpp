/*
 * Switches the renderer on or off from the current theme's hidden ids, at start and on each theme
 * change.
 */
#include "ambiance/ambiance_hide.h"

#include "ambiance/ambiance_controller.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace Ambiance {

void AmbianceHide::OnStart() {
  AmbianceSpecialBase::OnStart();
  if (auto* c = AmbianceController::Instance()) {
    // Removing first keeps a single subscription if OnStart runs again. It happens even with
    // autoApply off, which skips only the initial Apply.
    c->OnAmbianceChange -= eng::Bind(this, &AmbianceHide::Apply);
    c->OnAmbianceChange += eng::Bind(this, &AmbianceHide::Apply);
  }
}

void AmbianceHide::Apply() {
  auto* renderer = gameObject().GetComponent<eng::Renderer>();
  auto* c = AmbianceController::Instance();
  if (!renderer || !c || !c->CurrentAmbianceToUse()) return;
  // Sets both states, so a renderer hidden by one theme reappears in the next.
  renderer->set_enabled(!c->CurrentAmbianceToUse()->IsHidden(id));
}

void AmbianceHide::OnDestroy() {
  if (auto* c = AmbianceController::Instance()) c->OnAmbianceChange -= eng::Bind(this, &AmbianceHide::Apply);
}

}  // namespace Ambiance
