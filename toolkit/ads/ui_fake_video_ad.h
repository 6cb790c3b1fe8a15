#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "toolkit/ads/ad_result.h"

namespace Ovix::MoxaToolkit::Ads {

// An on-screen placeholder video: a panel over the game with a gauge and a countdown that runs
// on real time (it keeps going while the game is paused), then closes itself or shows its
// finish button. The callback is told the outcome exactly once.
class UIFakeVideoAd : public eng::Behaviour {
 public:
  AdCallback callback;
  float duration = 5;  // seconds of real time
  bool canSkip = false;
  bool autoClose = true;  // finish by itself at the end instead of waiting for the button
  eng::ObjectRef<eng::Image> gaugeImage;
  eng::ObjectRef<eng::GameObject> finishButton;  // its Button, if any, calls Finish
  eng::ObjectRef<eng::GameObject> skipButton;    // its Button, if any, calls Skip; shown when canSkip
  eng::ObjectRef<eng::Text> countdownText;       // whole seconds left, "ad_closes_in" when localised
  float startTime = 0;

  // Shows the placeholder from the start. A request still waiting is answered Failed first.
  void Show(AdCallback onDone);
  void Finish();
  // Only when canSkip.
  void Skip();
  bool isShowing() const { return showing_; }

  void Awake() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("duration", duration);
    v("canSkip", canSkip);
    v("autoClose", autoClose);
    v("gaugeImage", gaugeImage);
    v("finishButton", finishButton);
    v("skipButton", skipButton);
    v("countdownText", countdownText);
  }

 private:
  float Progress() const;
  void ShowCountdown(int secondsLeft);
  void Close(AdResult result);
  bool showing_ = false;
  int shownSeconds_ = -1;
};

}  // namespace Ovix::MoxaToolkit::Ads
