/*
 * Shows a Damageable's hit points on a counter: Init sets the text format and starting value,
 * Follow sends later values as targets.
 */
#include "ui/damageable/ui_damageable_counter.h"

#include <string>

namespace Ovix::Damageable {

void UIDamageableCounter::Awake() {
  DamageableListener::Awake();
  if (Damageable* d = damageable.get()) {
    d->onChangeInitHp += eng::Bind(this, &UIDamageableCounter::Init);
    initSubscribed_.Reset(d);
  }
}

void UIDamageableCounter::OnDestroy() {
  // Unbinds from the object bound in Awake, even if damageable points elsewhere by now.
  if (Damageable* d = initSubscribed_.get()) d->onChangeInitHp -= eng::Bind(this, &UIDamageableCounter::Init);
  initSubscribed_.Reset(nullptr);
  DamageableListener::OnDestroy();
}

void UIDamageableCounter::Init() {
  Damageable* d = damageable.get();
  auto* c = counter.get();
  if (!d || !c) return;
  // The maximum is written into the format, "{0}/50" for 50, so a new maximum needs Init again.
  c->strFormat = showMax ? "{0}/" + std::to_string(d->InitHp()) : std::string();
  c->Init(d->CurrentHp());
}

void UIDamageableCounter::Follow() {
  if (Damageable* d = damageable.get())
    if (auto* c = counter.get()) c->SetTargetValue(d->CurrentHp());
}

}  // namespace Ovix::Damageable
