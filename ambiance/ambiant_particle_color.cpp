/*
 * Keeps a particle system's start colour in step with the current theme: Start subscribes the
 * handler and runs it once, and OnDestroy unsubscribes it.
 */
#include "ambiance/ambiant_particle_color.h"

#include "ambiance/ambiance_controller.h"
#include "engine/core/game_object.h"

namespace Ambiance {

void AmbiantParticleColor::Start() {
  part.Reset(gameObject().GetComponent<eng::ParticleSystem>());
  if (auto* c = AmbianceController::Instance()) {
    // Removing first keeps a single subscription if the handler is already bound.
    c->OnAmbianceChange -= eng::Bind(this, &AmbiantParticleColor::OnAmbianceChange);
    c->OnAmbianceChange += eng::Bind(this, &AmbiantParticleColor::OnAmbianceChange);
  }
  // Covers a theme chosen before this subscription.
  OnAmbianceChange();
}

void AmbiantParticleColor::OnDestroy() {
  if (auto* c = AmbianceController::Instance())
    c->OnAmbianceChange -= eng::Bind(this, &AmbiantParticleColor::OnAmbianceChange);
}

void AmbiantParticleColor::OnAmbianceChange() {
  auto* c = AmbianceController::Instance();
  if (!part || !c || !c->CurrentAmbiance()) return;
  if (const SpecialColorDef* sc = c->CurrentAmbiance()->GetSpecialColor(id)) part->startColor = sc->color;
}

}  // namespace Ambiance
