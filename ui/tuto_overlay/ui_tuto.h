#pragma once
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/math/types.h"
#include "engine/ui/rect_transform.h"
#include "ui/tuto_overlay/ui_mask_tuto.h"
#include "ui/widgets/text_wrapper.h"

// The tutorial's overlay, one per interface: a message box, a tapping hand and the dimming
// mask. Positions are local to the overlay (its centre is the screen's centre). It draws only:
// nothing on it catches a touch, so the race and the menus below keep working.
class UITuto : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::RectTransform> msgBox;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> msgText;
  eng::ObjectRef<eng::Animator> msgAnim;
  eng::ObjectRef<eng::GameObject> tapHand;
  eng::ObjectRef<UIMaskTuto> maskTuto;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("msgBox", msgBox);
    v("msgText", msgText);
    v("msgAnim", msgAnim);
    v("tapHand", tapHand);
    v("maskTuto", maskTuto);
  }

  // An empty text only hides the box.
  void ShowMessage(const std::string& msg, const eng::Vector3& pos);
  void ShowTapHand(bool visible, const eng::Vector3& pos);
  void ShowMaskZone(bool visible, const eng::Vector3& pos, const eng::Vector2& size);
  // Hides the message box only.
  void Hide();

  bool messageShown() const;
  const std::string& message() const;
};
