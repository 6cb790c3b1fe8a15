#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/input/key_code.h"

namespace Ovix::MoxaToolkit::UI {

class UIMenuBase;

// Owns the menus below it: finds them all at creation (inactive ones too), shows the default
// one, and keeps the stack of shown menus so that the back key (Escape; the phone's back
// button arrives as Escape) closes the newest menu that accepts it.
class UIMenusController : public eng::Behaviour {
 public:
  eng::ObjectRef<UIMenuBase> defaultMenu;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("defaultMenu", defaultMenu);
  }

  const std::vector<eng::ObjectRef<UIMenuBase>>& AllSubMenus() const { return allSubMenus_; }
  // Shown and not yet hidden, oldest first; a menu shown twice is in it twice.
  const std::vector<eng::ObjectRef<UIMenuBase>>& popupStack() const { return popupStack_; }

  void HideAll();
  void HideAllExcept(const UIMenuBase* except);
  void PushPopup(UIMenuBase* popup);
  // Removes every occurrence.
  void PopPopup(UIMenuBase* popup);
  void ShowDebug(bool) {}
  // The back key's walk, newest first, stopping at the first menu that consumes it.
  void HandleBack();

  void Awake() override;
  void Update() override;

 protected:
  virtual void InitSubMenu(UIMenuBase& menu);

 private:
  std::vector<eng::ObjectRef<UIMenuBase>> allSubMenus_;
  std::vector<eng::ObjectRef<UIMenuBase>> popupStack_;
  std::vector<eng::ObjectRef<UIMenuBase>> backWalk_;  // reused copy of the stack
};

}  // namespace Ovix::MoxaToolkit::UI
