/*
 * Holds one pair of answer actions at a time: Show stores them, and Confirm or Cancel takes its
 * own, clears both, runs it, raises the matching event and then hides the popup if autoHide is
 * set.
 */
#include "ui/menus/ui_confirm_popup.h"

#include <utility>

#include "engine/core/game_object.h"

void UIConfirmPopup::Awake() {
  if (eng::Button* b = confirmButton.get()) b->onClick += eng::Bind(this, &UIConfirmPopup::Confirm);
  if (eng::Button* b = cancelButton.get()) b->onClick += eng::Bind(this, &UIConfirmPopup::Cancel);
}

void UIConfirmPopup::OnDestroy() {
  if (eng::Button* b = confirmButton.get()) b->onClick -= eng::Bind(this, &UIConfirmPopup::Confirm);
  if (eng::Button* b = cancelButton.get()) b->onClick -= eng::Bind(this, &UIConfirmPopup::Cancel);
}

void UIConfirmPopup::Show(std::function<void()> confirm, std::function<void()> cancel) {
  onConfirmCb = std::move(confirm);
  onCancelCb = std::move(cancel);
  // Set on every call, because an earlier question may have left the button in the other state.
  if (eng::Button* b = cancelButton.get()) b->gameObject().SetActive(static_cast<bool>(onCancelCb));
  UIMenu::Show();
}

// The actions are moved out before they run: one may show this popup again with new ones.
void UIConfirmPopup::Confirm() {
  std::function<void()> cb = std::move(onConfirmCb);
  onConfirmCb = nullptr;
  onCancelCb = nullptr;
  if (cb) cb();
  onConfirm.Invoke();
  if (autoHide) Hide();
}

void UIConfirmPopup::Cancel() {
  // May be empty when the back key cancels a popup shown without a cancel action; onCancel is
  // still raised.
  std::function<void()> cb = std::move(onCancelCb);
  onConfirmCb = nullptr;
  onCancelCb = nullptr;
  if (cb) cb();
  onCancel.Invoke();
  if (autoHide) Hide();
}

bool UIConfirmPopup::OnBack() {
  Cancel();
  return true;
}
