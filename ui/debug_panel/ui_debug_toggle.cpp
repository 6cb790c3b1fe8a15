/*
 * Guards the developer panel with a tap count and a password. ToggleClicked or a hold leads to
 * SetEnabled, which shows the prompt while the lock is on and the panel once it is off.
 * SubmitPassword compares digests, lifts the lock and calls SetEnabled again to swap the two. The
 * lock stays lifted until Awake runs again, so later openings take one tap.
 */
#include "ui/debug_panel/ui_debug_toggle.h"

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "ui/debug_panel/sha256.h"

#ifndef DS_DEBUG_PASSWORD_SHA256
#define DS_DEBUG_PASSWORD_SHA256 ""
#endif

const char* UIDebugToggle::BuildPasswordDigest() { return DS_DEBUG_PASSWORD_SHA256; }

void UIDebugToggle::SetPassword(std::string_view password) {
  passwordDigest_ = password.empty() ? std::string() : Sha256Hex(password);
}

void UIDebugToggle::Awake() {
  passwordLocked_ = true;
  if (eng::CanvasGroup* t = debugToggle.get()) {
    if (sealed()) {
      // Nothing to unlock with: the way in is not there at all.
      t->gameObject().SetActive(false);
    } else if (auto* b = t->GetComponent<eng::Button>()) {
      b->onClick.Add(this, [this] { ToggleClicked(); });
    }
  }
  if (eng::Button* b = passSumbitButton.get()) b->onClick.Add(this, [this] { SubmitPassword(); });
  if (auto* h = holdUnlockButton.get()) h->onHold.Add(this, [this] { SetEnabled(true); });
  if (eng::InputField* f = passInput.get()) f->onEndEdit.Add(this, [this](const std::string&) { SubmitPassword(); });
  SetEnabled(false);
}

void UIDebugToggle::SetEnabled(bool enabled) {
  if (enabled && sealed()) {
    eng::Debug::LogWarning("The developer panel is sealed in this build (it was built without DS_DEBUG_PASSWORD)");
    enabled = false;
  }
  // The lock state picks one of these two panels, while nonLockedPanel follows the enabled flag
  // alone.
  if (eng::GameObject* p = lockedPanel.get()) p->SetActive(enabled && !passwordLocked_);
  if (eng::GameObject* p = passwordPanel.get()) p->SetActive(enabled && passwordLocked_);
  if (eng::GameObject* p = nonLockedPanel.get()) p->SetActive(enabled);
  if (eng::CanvasGroup* t = debugToggle.get())
    t->alpha = enabled ? 1.0f : (passwordLocked_ || forceUnlockHideToggle) ? 0.0f : 1.0f;
  // Clears the answer to an earlier wrong password when the prompt opens.
  if (enabled && passwordLocked_) ShowMessage("");
  isVisible_ = enabled;
}

void UIDebugToggle::ToggleClicked() {
  if (isVisible_) {
    SetEnabled(false);
    return;
  }
  if (!passwordLocked_) {
    SetEnabled(true);
    return;
  }
  const float now = eng::Time::unscaledTime();
  // With the default 4 taps and 0.25 seconds, taps at 0, 0.2, 0.4 and 0.6 open the prompt; a gap
  // of 0.3 starts the count again at 1.
  if (now - lastTryOpenTime_ > maxTryOpenDt)
    tryOpenCount_ = 1;
  else
    ++tryOpenCount_;
  lastTryOpenTime_ = now;
  if (tryOpenCount_ >= tryOpenTapCount) {
    tryOpenCount_ = 0;
    SetEnabled(true);
  }
}

void UIDebugToggle::SubmitPassword() {
  eng::InputField* field = passInput.get();
  // The button and the end of editing both lead here, so one entry can arrive twice; after a
  // success the lifted lock stops the second call.
  if (!field || !isVisible_ || !passwordLocked_) return;
  if (!sealed() && Sha256Hex(field->text()) == passwordDigest_) {
    passwordLocked_ = false;
    field->SetTextWithoutNotify("");
    SetEnabled(true);
    return;
  }
  if (field->text().empty()) return;  // a tap away from an empty field is not an attempt
  field->SetTextWithoutNotify("");
  ShowMessage("Wrong password");
}

void UIDebugToggle::ShowMessage(const std::string& text) {
  if (eng::Text* t = passMessage.get()) t->text = text;
}
