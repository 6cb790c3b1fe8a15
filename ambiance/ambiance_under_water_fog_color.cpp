/*
 * Recolours the under-water fog from the theme, once at Start and again on every theme change
 * announced by the controller, until OnDestroy removes the handler.
 */
#include "ambiance/ambiance_under_water_fog_color.h"

#include "ambiance/ambiance_controller.h"
#include "engine/core/game_object.h"

namespace Ambiance {

void AmbianceUnderWaterFogColor::Start() {
  if (!fog) fog.Reset(gameObject().GetComponent<UnderWaterFog>());
  if (auto* c = AmbianceController::Instance()) {
    // Removing first keeps a repeated Start from leaving two handlers.
    c->OnAmbianceChange -= eng::Bind(this, &AmbianceUnderWaterFogColor::OnAmbianceChange);
    c->OnAmbianceChange += eng::Bind(this, &AmbianceUnderWaterFogColor::OnAmbianceChange);
  }
  OnAmbianceChange();
}

void AmbianceUnderWaterFogColor::OnDestroy() {
  if (auto* c = AmbianceController::Instance())
    c->OnAmbianceChange -= eng::Bind(this, &AmbianceUnderWaterFogColor::OnAmbianceChange);
}

void AmbianceUnderWaterFogColor::OnAmbianceChange() {
  auto* c = AmbianceController::Instance();
  if (!fog || !c || !c->CurrentAmbianceToUse()) return;
  const SpecialColorDef* sc = c->CurrentAmbianceToUse()->GetSpecialColor(id);
  if (!sc) return;
  // Only the colour is multiplied: a theme green of 0.5 with tint 0.33 gives 0.165, and alpha
  // stays as it was.
  const float alpha = fog->fogColor.a;
  fog->fogColor = eng::Color(sc->color.r * tint.r, sc->color.g * tint.g, sc->color.b * tint.b, alpha);
}

}  // namespace Ambiance
