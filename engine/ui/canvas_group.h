#pragma once
#include "engine/core/component.h"

namespace eng {

class GameObject;

// Fades, disables or lets touches through a whole subtree. Values multiply (alpha) or combine
// (interactable, blocksRaycasts) with the groups above, up to one with ignoreParentGroups.
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
  }

  // Combined effect of the enabled groups on go and its ancestors.
  static float EffectiveAlpha(const GameObject& go);
  static bool AllowsInteraction(const GameObject& go);
  static bool AllowsRaycasts(const GameObject& go);
};

}  // namespace eng
