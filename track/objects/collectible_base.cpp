/*
 * Gives a pick-up's effect to the rider touching it and hides its visual until a reset.
 */
#include "track/objects/collectible_base.h"

#include "track/objects/find_rider.h"

void CollectibleBase::OnTriggerEnter(eng::Collider& other) {
  ITrackRider* rider = FindRider(other);
  CollectibleEffect* e = effect.get();
  if (!rider || !e) return;
  if (!e->CanUse()) return;  // a one-shot already taken
  e->ApplyEffect(*rider);
  if (fxCollect) {
    eng::Transform* at = visual ? &visual->transform() : &transform();
    Ovix::MoxaToolkit::FX::TryPlayInstance(fxCollect.get(), at, transform().parent());
  }
  if (disableOnCollect && visual) visual->SetActive(false);
}

// The visual and the effect's own used state are restored separately, as either may be absent.
void CollectibleBase::RestCollectible() {
  if (visual) visual->SetActive(true);
  if (effect) effect->ResetCollectible();
}
