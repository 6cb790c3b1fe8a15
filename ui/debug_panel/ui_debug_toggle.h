#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui/widgets/ui_hold_button.h"

// The hidden way into the developer panel: an invisible button that opens the password prompt
// after a few quick taps (or a hold of the hold button), and the prompt that unlocks the panel.
// The build gives the password (CMake's DS_DEBUG_PASSWORD) as its SHA-256 digest only; a build
// without one is sealed: nothing opens the panel and the toggle is not even there.
class UIDebugToggle : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::CanvasGroup> debugToggle;  // with the toggle's Button on its object
  eng::ObjectRef<eng::GameObject> nonLockedPanel;
  eng::ObjectRef<eng::GameObject> lockedPanel;
  eng::ObjectRef<eng::GameObject> passwordPanel;
  int32_t tryOpenTapCount = 4;
  float maxTryOpenDt = 0.25f;  // real seconds between two counted taps
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIHoldButton> holdUnlockButton;
  eng::ObjectRef<eng::InputField> passInput;
  eng::ObjectRef<eng::Button> passSumbitButton;
  eng::ObjectRef<eng::Text> passMessage;  // the prompt's answer to a wrong password
  bool forceUnlockHideToggle = false;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("debugToggle", debugToggle);
    v("nonLockedPanel", nonLockedPanel);
    v("lockedPanel", lockedPanel);
    v("passwordPanel", passwordPanel);
    v("tryOpenTapCount", tryOpenTapCount);
    v("maxTryOpenDt", maxTryOpenDt);
    v("holdUnlockButton", holdUnlockButton);
    v("passInput", passInput);
    v("passSumbitButton", passSumbitButton);
    v("passMessage", passMessage);
    v("forceUnlockHideToggle", forceUnlockHideToggle);
  }

  // The build's digest, or "" when the build has no password.
  static const char* BuildPasswordDigest();
  // Another password than the build's (tests, tools); "" seals the panel.
  void SetPassword(std::string_view password);
  bool sealed() const { return passwordDigest_.empty(); }

  void SetEnabled(bool enabled);
  void ToggleClicked();
  void SubmitPassword();

  bool passwordLocked() const { return passwordLocked_; }
  bool isVisible() const { return isVisible_; }
  int32_t tryOpenCount() const { return tryOpenCount_; }

  void Awake() override;

 private:
  void ShowMessage(const std::string& text);

  std::string passwordDigest_ = BuildPasswordDigest();
  bool passwordLocked_ = true;
  float lastTryOpenTime_ = -1e9f;
  int32_t tryOpenCount_ = 0;
  bool isVisible_ = false;
};
