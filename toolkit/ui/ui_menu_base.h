#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reflect_refs.h"
#include "toolkit/ui/ui_menus_controller.h"

namespace Ovix::MoxaToolkit::UI {

// A screen or popup. Shown: its object is active and it sits on its controller's stack. Hidden:
// inactive, or active while its animator plays a hide clip that ends by calling DisableNow.
// The animator is used only when it has "Show"/"Hide" triggers and its object is active.
class UIMenuBase : public eng::Behaviour, public eng::AnimationEventReceiver {
 public:
  using UIMenuEvent = eng::Event<const std::string&>;
  using UIMenuInteractionEvent = eng::Event<const std::string&, const std::string&>;

  eng::ObjectRef<eng::Animator> animator;
  eng::ObjectRef<eng::GameObject> toEnableOnShow;  // activated on show, never deactivated here
  bool hideOnBack = false;
  UIMenuEvent onShow;
  UIMenuEvent onHide;
  UIMenuInteractionEvent onInteraction;
  eng::ObjectRef<UIMenusController> menuController;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("animator", animator);
    v("toEnableOnShow", toEnableOnShow);
    v("hideOnBack", hideOnBack);
  }

  // Clips on the menu's own object end a hide animation with the "DisableNow" event.
  UIMenuBase();

  virtual void Show();
  virtual void Hide();
  // Whether the back key was consumed.
  virtual bool OnBack();
  // Deactivates at once (the end of a hide animation).
  void DisableNow();
  void SetMenuController(UIMenusController* controller) { menuController.Reset(controller); }
  // A menu shown while its object was still being activated (its controller's Awake runs
  // first) gets its "Show" again once its animator is enabled, which clears parameters.
  void OnEnable() override;

 protected:
  void OnInteraction(const std::string& interactionId);
  void ResetTrigger(std::string_view id);
  // The parameter's hash when the animator is usable and has a parameter of that name.
  std::optional<int> GetAnimParameter(std::string_view name) const;

 private:
  bool shown_ = false;
};

}  // namespace Ovix::MoxaToolkit::UI
