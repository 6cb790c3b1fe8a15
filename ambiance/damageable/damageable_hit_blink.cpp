/*
 * Connects a damageable's hit event to the blinking of a renderer's material.
 * DamageableHitBlinkChildren adds the blink pair to child renderers and calls Setup, while a
 * component placed by hand finds its damageable in Start. subscribed_ remembers who holds the
 * handler, so it can be removed even after damageable has changed.
 */
#include "ambiance/damageable/damageable_hit_blink.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "toolkit/core/components_utils.h"

namespace Ovix::Damageable {

void DamageableHitBlink::Setup(Damageable* d, eng::Renderer* renderer, const Ambiance::MaterialBlink::Data& data) {
  damageable.Reset(d);
  if (auto* b = materialBlink.get()) b->Setup(renderer, data);
  Subscribe();
}

void DamageableHitBlink::Start() {
  // Already filled when Setup ran first, so the parent search is skipped.
  if (!damageable) {
    damageable.Reset(GetComponentInParent<Damageable>(true));
    if (damageable) Subscribe();
  }
}

void DamageableHitBlink::OnReset() {
  // The killing hit disabled this component and the release dropped its handler, so a reused
  // object needs both restored.
  set_enabled(true);
  Subscribe();
}

void DamageableHitBlink::Subscribe() {
  Unsubscribe();  // never twice
  if (Damageable* d = damageable.get()) {
    d->onHit += eng::Bind(this, &DamageableHitBlink::OnHit);
    subscribed_.Reset(d);
  }
}

void DamageableHitBlink::Unsubscribe() {
  if (Damageable* d = subscribed_.get()) d->onHit -= eng::Bind(this, &DamageableHitBlink::OnHit);
  subscribed_.Reset(nullptr);
}

void DamageableHitBlink::OnHit(const DamageableHitData&) {
  Ambiance::MaterialBlink* b = materialBlink.get();
  Damageable* d = damageable.get();
  if (!b || !d) return;
  if (d->Alive()) {
    b->StartBlink();
  } else {
    b->ResetMaterial();
    set_enabled(false);
  }
}

void DamageableHitBlinkChildren::Start() {
  Damageable* d = MoxaToolkit::ComponentsUtils::GetRequiredComponent<Damageable>(*this);
  if (!d) return;
  for (eng::Renderer* r : GetComponentsInChildren<eng::Renderer>()) {
    if (!Ambiance::MaterialBlink::Supports(r)) continue;
    eng::GameObject& go = r->gameObject();
    auto* blink = go.AddComponent<Ambiance::MaterialBlink>();
    auto* hit = go.AddComponent<DamageableHitBlink>();
    // Must be set before Setup, which hands the renderer and data on through it.
    hit->materialBlink.Reset(blink);
    hit->damageable.Reset(d);
    hit->Setup(d, r, data);
  }
}

}  // namespace Ovix::Damageable
