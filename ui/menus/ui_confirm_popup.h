#pragma once
#include <functional>

#include "engine/core/event.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/button.h"
#include "ui/root/ui_menu.h"

// The yes/no popup. The caller gives what to do on each answer; the cancel button shows only
// when there is a cancel action, but the back key always cancels.
class UIConfirmPopup : public UIMenu {
 public:
  eng::ObjectRef<eng::Button> confirmButton;
  eng::ObjectRef<eng::Button> cancelButton;
  bool autoHide = true;
  eng::Event<> onConfirm;
  eng::Event<> onCancel;

  template <class V>
  void Reflect(V& v) {
    UIMenu::Reflect(v);
    v("confirmButton", confirmButton);
    v("cancelButton", cancelButton);
    v("autoHide", autoHide);
  }

  void Show(std::function<void()> confirm, std::function<void()> cancel = {});
  void Confirm();
  void Cancel();
  bool OnBack() override;

  void Awake() override;
  void OnDestroy() override;

 private:
  std::function<void()> onConfirmCb;
  std::function<void()> onCancelCb;
};
