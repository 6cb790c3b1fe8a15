#pragma once
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/reflect_refs.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/audio/sfx.h"
#include "ui/widgets/ui_incrementable_counter.h"
#include "ui/widgets/ui_move_to_target.h"

class AppController;

// A coin total with coins that fly into it: every gain sends up to maxPoppingCoins icons from
// where the coins were won to the counter, spaced in time; the total itself follows the saved
// record, so it moves when the coins are paid, while the icons play. Unless kept visible, it
// shows on a gain and hides hideDelay seconds of game time later.
class UIPoppingCounter : public eng::Behaviour {
 public:
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> coinsCounter;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIMoveToTarget> poppingCurrencyPrefab;
  eng::ObjectRef<eng::Transform> poppingCurrencyCont;
  eng::ObjectRef<eng::RectTransform> currencyTargetPos;
  int32_t maxPoppingCoins = 100;
  float minPoppinCoinDT = 0.05f;
  float maxPoppingCoinGroupDuration = 0.6f;
  eng::Vector3 maxPoppingCoinGroupDelta{0.5f, 0.5f, 0.0f};
  Ovix::MoxaToolkit::SFX collectCoinSFX;
  Ovix::MoxaToolkit::SFX collectCoinDoneSFX;
  float hidingDelay = 2.0f;
  float hideDelay = 2.5f;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("coinsCounter", coinsCounter);
    v("poppingCurrencyPrefab", poppingCurrencyPrefab);
    v("poppingCurrencyCont", poppingCurrencyCont);
    v("currencyTargetPos", currencyTargetPos);
    v("maxPoppingCoins", maxPoppingCoins);
    v("minPoppinCoinDT", minPoppinCoinDT);
    v("maxPoppingCoinGroupDuration", maxPoppingCoinGroupDuration);
    v("maxPoppingCoinGroupDelta", maxPoppingCoinGroupDelta);
    v("collectCoinSFX", collectCoinSFX);
    v("collectCoinDoneSFX", collectCoinDoneSFX);
    v("hidingDelay", hidingDelay);
    v("hideDelay", hideDelay);
  }

  virtual void Setup(AppController* app);
  virtual int64_t GetCounterValue();
  void SetKeepVisible(bool keepVisible);
  bool Visible() const;
  void RefreshCounter();

  // What the last gain started, for the debug view and tests.
  int lastIconCount() const { return lastIconCount_; }
  float lastIconSpacing() const { return lastIconSpacing_; }
  float nextPoppingCoinMinTime() const { return nextPoppingCoinMinTime_; }
  int iconsStarted() const { return iconsStarted_; }
  int iconsArrived() const { return iconsArrived_; }
  int doneSounds() const { return doneSounds_; }

  void Update() override;
  void OnDestroy() override;

  // Public so that any source can show a gain (the end screen's collect, the idle income).
  void OnWinCurrency(int32_t count, eng::GameObject* from);

 protected:
  AppController* appController = nullptr;

 private:
  void NeedShow();
  eng::Routine PopPrefab(float delay, eng::Vector3 fromPos, bool hasFrom, eng::Vector3 offset, bool last);
  bool keepVisible_ = false;
  float lastShowTime_ = 0.0f;
  float nextPoppingCoinMinTime_ = 0.0f;
  int lastIconCount_ = 0;
  float lastIconSpacing_ = 0.0f;
  int iconsStarted_ = 0;
  int iconsArrived_ = 0;
  int doneSounds_ = 0;
};
