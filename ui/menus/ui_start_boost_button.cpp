/*
 * Mirrors the shop into the button's widgets every frame, writing a widget only where it differs,
 * and passes a click on to the shop, which decides whether the purchase goes through.
 */
#include "ui/menus/ui_start_boost_button.h"

#include "app/sinks/start_boost_shop.h"

void UIStartBoostButton::Awake() {
  if (eng::Button* b = button.get()) b->onClick += eng::Bind(this, &UIStartBoostButton::Buy);
}

void UIStartBoostButton::OnDestroy() {
  if (eng::Button* b = button.get()) b->onClick -= eng::Bind(this, &UIStartBoostButton::Buy);
}

void UIStartBoostButton::Buy() {
  StartBoostShop* shop = StartBoostShop::Instance();
  // A refused purchase returns before the sound.
  if (!shop || !shop->Buy()) return;
  eng::Button* b = button.get();
  purchaseSfx.Play(b ? &b->transform() : &transform());
}

void UIStartBoostButton::Update() {
  const StartBoostShop* shop = StartBoostShop::Instance();
  const bool unlocked = shop && shop->IsUnlocked();
  if (eng::GameObject* c = content.get(); c && c->activeSelf() != unlocked) c->SetActive(unlocked);
  // Past this return the shop is known to exist, since unlocked is false without one; the
  // dereferences below rely on that.
  if (!unlocked) return;
  if (eng::Button* b = button.get(); b && b->IsInteractable() != shop->CanBuy()) b->set_interactable(shop->CanBuy());
  if (auto* c = priceCounter.get(); c && c->targetValue() != shop->price) c->Init(shop->price);
  if (auto* c = ownedCounter.get(); c && c->targetValue() != shop->Owned()) c->Init(shop->Owned());
}
