/*
 * Fills one garage tile in two passes: Setup writes what stays fixed for a vehicle (picture, name,
 * price), and Show switches the parts that follow its state. Taps enter through the button and
 * leave through onTap, so buying and selecting are decided by whoever set that handler. A part
 * whose reference is unset is skipped.
 */
#include "ui/garage/ui_garage_item.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/sprite.h"

namespace {
// Skips the engine call when the flag already matches, so a repeated Show leaves unchanged parts
// alone.
void SetActive(eng::GameObject* g, bool on) {
  if (g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

void UIGarageItem::Awake() {
  if (eng::Button* b = button.get()) b->onClick += eng::Bind(this, &UIGarageItem::OnClick);
}

void UIGarageItem::OnDestroy() {
  // Takes off the binding Awake added, so the button keeps no call into a destroyed tile.
  if (eng::Button* b = button.get()) b->onClick -= eng::Bind(this, &UIGarageItem::OnClick);
}

void UIGarageItem::OnClick() {
  if (onTap) onTap(*this);
}

void UIGarageItem::Setup(PlayerSkinDef* def) {
  def_.Reset(def);
  // A null definition clears def_ but leaves the old picture, name and price on the tile.
  if (!def) return;
  if (eng::Image* t = thumbnail.get()) {
    // The definition's picture, else the one the thumbnail tool rendered for it.
    eng::Sprite* pic = def->thumbnail.get();
    if (!pic) pic = eng::World::Get().Service<eng::SpriteRegistry>().Find("thumb_" + def->name());
    t->sprite.Reset(pic);
  }
  if (eng::Text* n = nameText.get()) n->text = def->GetLocalizedName();
  if (auto* c = priceCounter.get()) c->Init(def->PriceValid() ? def->purchaseCost : 0);
}

void UIGarageItem::Show(const State& s) {
  state_ = s;
  // For a selected vehicle that is also owned, exactly one of price, lock, owned label and
  // selected label is on: owned and selected shows only the selected label, neither owned nor
  // available only the lock.
  SetActive(priceGroup.get(), !s.owned && s.available);
  SetActive(lockIcon.get(), !s.owned && !s.available);
  SetActive(ownedLabel.get(), s.owned && !s.selected);
  SetActive(selectedLabel.get(), s.selected);
  SetActive(selectedFrame.get(), s.selected);
  if (eng::Image* bg = background.get()) bg->color = s.selected ? selectedColor : normalColor;
  if (eng::Text* p = priceText.get()) p->color = s.affordable ? affordableColor : tooExpensiveColor;
  if (eng::Image* t = thumbnail.get())
    t->color = s.available || s.owned ? eng::Color::white : eng::Color(0.45f, 0.45f, 0.5f, 1.0f);
}
