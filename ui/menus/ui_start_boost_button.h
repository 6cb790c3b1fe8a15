#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/button.h"
#include "toolkit/audio/sfx.h"
#include "ui/widgets/ui_incrementable_counter.h"

// The main menu's rocket-start button: shown once every statistic is at its maximum, with its
// price and the number in stock; clickable while one more can be bought.
class UIStartBoostButton : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::GameObject> content;
  eng::ObjectRef<eng::Button> button;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> priceCounter;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> ownedCounter;
  Ovix::MoxaToolkit::SFX purchaseSfx;

  void Buy();
  void Awake() override;
  void OnDestroy() override;
  // Follows the shop; a frame where nothing changed writes nothing.
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("content", content);
    v("button", button);
    v("priceCounter", priceCounter);
    v("ownedCounter", ownedCounter);
    v("purchaseSfx", purchaseSfx);
  }
};
