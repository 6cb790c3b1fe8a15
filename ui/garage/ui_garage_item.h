/*
 * Describes a garage tile: references to its parts and its colours, reflected by name, plus the
 * vehicle, state and tap handler it gets at run time. The owner calls Setup with a definition,
 * then Show with a State for each change to display. A tap travels back through onTap with the
 * tile itself as argument.
 */
#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rider/skin/player_skin_def.h"
#include "ui/widgets/ui_incrementable_counter.h"

// One vehicle of the garage: its picture and name, then its price, "owned" or "selected".
class UIGarageItem : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Button> button;
  eng::ObjectRef<eng::Image> thumbnail;
  eng::ObjectRef<eng::Text> nameText;
  eng::ObjectRef<eng::Image> background;
  // On for a vehicle that is not owned but available; lockIcon takes its place when it is not
  // available.
  eng::ObjectRef<eng::GameObject> priceGroup;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> priceCounter;
  eng::ObjectRef<eng::Text> priceText;  // the price's text, red when the coins do not reach it
  eng::ObjectRef<eng::GameObject> ownedLabel;
  eng::ObjectRef<eng::GameObject> selectedLabel;
  eng::ObjectRef<eng::GameObject> selectedFrame;
  eng::ObjectRef<eng::GameObject> lockIcon;
  eng::Color normalColor{0.96f, 0.95f, 0.92f, 1.0f};
  eng::Color selectedColor{1.0f, 0.93f, 0.62f, 1.0f};
  // The next two tint priceText, chosen by State::affordable.
  eng::Color affordableColor{1.0f, 1.0f, 1.0f, 1.0f};
  eng::Color tooExpensiveColor{1.0f, 0.45f, 0.4f, 1.0f};

  template <class V>
  void Reflect(V& v) {
    // def_, state_ and onTap are left out: Setup, Show and the owner fill them at run time.
    eng::Behaviour::Reflect(v);
    v("button", button);
    v("thumbnail", thumbnail);
    v("nameText", nameText);
    v("background", background);
    v("priceGroup", priceGroup);
    v("priceCounter", priceCounter);
    v("priceText", priceText);
    v("ownedLabel", ownedLabel);
    v("selectedLabel", selectedLabel);
    v("selectedFrame", selectedFrame);
    v("lockIcon", lockIcon);
    v("normalColor", normalColor);
    v("selectedColor", selectedColor);
    v("affordableColor", affordableColor);
    v("tooExpensiveColor", tooExpensiveColor);
  }

  // What Show displays, worked out by the caller: the tile looks up neither coins nor ownership.
  // selected does not imply owned here; set alone, it would leave the price or the lock on beside
  // the selected label.
  struct State {
    bool owned = false;
    bool selected = false;
    bool available = true;  // can be bought (or is owned)
    bool affordable = false;
  };

  // Null before the first Setup and after Setup(nullptr), so callers check it.
  PlayerSkinDef* Def() const { return def_.get(); }
  const State& state() const { return state_; }
  // Called with the item on a tap.
  std::function<void(UIGarageItem&)> onTap;

  void Setup(PlayerSkinDef* def);
  // Reads only the State, not def_, so it can be repeated without another Setup.
  void Show(const State& s);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();
  eng::ObjectRef<PlayerSkinDef> def_;
  State state_;
};
