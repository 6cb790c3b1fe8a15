#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/reflect_refs.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "ui/widgets/text_wrapper.h"
#include "ui/widgets/ui_incrementable_counter.h"

class AppController;

// The body of both end screens: distance run, the income multiplier, the coins the distance
// earns on the collect button, and the "level complete" and "new best" badges. Collecting pays
// once, lets the coins fly, then runs the screen's way out once.
class UIScreenEnd : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::GameObject> endLevelObject;
  eng::ObjectRef<eng::GameObject> bestScore;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> distanceRun;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> incomMult;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> currencyWinButton;
  eng::ObjectRef<eng::Button> buttonClaim;
  // Says how a lost race ended (optional; hidden when there is nothing to say).
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> reason;
  float collectDuration = 0.4f;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("endLevelObject", endLevelObject);
    v("bestScore", bestScore);
    v("distanceRun", distanceRun);
    v("incomMult", incomMult);
    v("currencyWinButton", currencyWinButton);
    v("buttonClaim", buttonClaim);
    v("reason", reason);
    v("collectDuration", collectDuration);
  }

  void Setup(AppController* app) { appController = app; }
  void Show(bool endLevel, bool bestScore, int64_t currencyWin, float multIncome, int64_t distance,
            std::function<void()> function);
  void ClickCollect();
  // Shows the localised text of `key` as the way the race ended; an empty key hides it.
  void ShowReason(const std::string& key);

  void Awake() override;
  void OnDestroy() override;

 private:
  eng::Routine RunCallbackAfter(float seconds);
  AppController* appController = nullptr;
  std::function<void()> m_Callback;
};
