/*
 * Runs a coin total and the icons that fly to it along two separate paths. A stored-data update
 * goes through RefreshCounter to GetCounterValue and gives the counter a new target, while
 * OnWinCurrency starts one PopPrefab coroutine per icon and leaves the number alone. Setup has to
 * come first for the total to be read, since it is reached through appController.
 */
#include "ui/hud/ui_popping_counter.h"

#include <algorithm>

#include "app/controller/app_controller.h"
#include "engine/core/time.h"
#include "profile/saved_data/saved_data_controller.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/random/moxa_random.h"
#include "toolkit/ui/ui_utils.h"

using Ovix::MoxaToolkit::MoxaRandom;
using Ovix::MoxaToolkit::Pooling::PoolsManager;
using Ovix::MoxaToolkit::UI::UIMoveToTarget;

// Drops the subscription on the old controller before replacing the pointer, so a second call with
// the same app still leaves just one. The counter is initialised after the assignment because
// GetCounterValue reads appController.
void UIPoppingCounter::Setup(AppController* app) {
  if (appController && appController->savedDataController)
    appController->savedDataController->onStoredPlayerDataUpdated -= eng::Bind(this, &UIPoppingCounter::RefreshCounter);
  appController = app;
  if (auto* c = coinsCounter.get()) c->Init(GetCounterValue());
  if (app && app->savedDataController)
    app->savedDataController->onStoredPlayerDataUpdated += eng::Bind(this, &UIPoppingCounter::RefreshCounter);
}

void UIPoppingCounter::OnDestroy() {
  if (appController && appController->savedDataController)
    appController->savedDataController->onStoredPlayerDataUpdated -= eng::Bind(this, &UIPoppingCounter::RefreshCounter);
}

int64_t UIPoppingCounter::GetCounterValue() {
  AppInventoryController* inv = appController ? appController->appInventoryController.get() : nullptr;
  return inv ? inv->GetCurrencies() : 0;
}

void UIPoppingCounter::RefreshCounter() {
  if (auto* c = coinsCounter.get()) c->SetTargetValue(GetCounterValue());
}

void UIPoppingCounter::SetKeepVisible(bool keepVisible) {
  keepVisible_ = keepVisible;
  if (keepVisible)
    gameObject().SetActive(true);
  else
    lastShowTime_ = eng::Time::time();
}

void UIPoppingCounter::NeedShow() {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  lastShowTime_ = eng::Time::time();
}

// Turns false at hidingDelay, before Update deactivates the object at hideDelay: with the
// defaults, between 2.0 and 2.5 seconds it is still active but no longer reported as visible.
bool UIPoppingCounter::Visible() const {
  return gameObject().activeInHierarchy() && (keepVisible_ || eng::Time::time() - lastShowTime_ < hidingDelay);
}

void UIPoppingCounter::Update() {
  if (!keepVisible_ && eng::Time::time() - lastShowTime_ >= hideDelay) gameObject().SetActive(false);
}

void UIPoppingCounter::OnWinCurrency(int32_t count, eng::GameObject* from) {
  NeedShow();
  // Ten coins per icon, at most maxPoppingCoins, the whole group started within
  // maxPoppingCoinGroupDuration.
  float dt = minPoppinCoinDT;
  int n = 1;
  // A gain of 45 gives 45 / 10 = 4 icons; 0.6 / 4 = 0.15, so the spacing stays 0.05. A gain of 250
  // gives 25 icons, and 0.6 / 25 = 0.024 replaces 0.05.
  if (count >= 10) {
    n = std::min(maxPoppingCoins, count / 10);
    if (n >= 2) {
      const float a = maxPoppingCoinGroupDuration / static_cast<float>(n);
      dt = a < 0.0f ? 0.0f : std::min(dt, a);
    }
  }
  n = std::max(n, 1);
  lastIconCount_ = n;
  lastIconSpacing_ = dt;
  const bool hasFrom = from != nullptr;
  const eng::Vector3 fromPos = hasFrom ? from->transform().position() : eng::Vector3(0.0f);
  eng::Vector3 offset(0.0f);
  const eng::Vector3 d = maxPoppingCoinGroupDelta;
  for (int left = n; left >= 1; --left) {
    const float now = eng::Time::time();
    // The next free time outlives the call, so gains queue up. Four icons at time 10, spaced 0.05,
    // get delays 0, 0.05, 0.1 and 0.15 and leave 10.2 behind; a gain at 10.1 then waits 0.1.
    const float delay = now < nextPoppingCoinMinTime_ ? nextPoppingCoinMinTime_ - now : 0.0f;
    if (poppingCurrencyPrefab) StartCoroutine(PopPrefab(delay, fromPos, hasFrom, offset, left == 1));
    // Drawn after the start, so the first icon leaves from the exact source and the later ones
    // scatter around it.
    offset = eng::Vector3(MoxaRandom::MinMax(-d.x, d.x), MoxaRandom::MinMax(-d.y, d.y), MoxaRandom::MinMax(-d.z, d.z));
    nextPoppingCoinMinTime_ = now + delay + dt;
  }
  collectCoinSFX.Play(&transform());
}

eng::Routine UIPoppingCounter::PopPrefab(float delay, eng::Vector3 fromPos, bool hasFrom, eng::Vector3 offset,
                                         bool last) {
  if (delay > 0.0f) co_await eng::WaitForSeconds(delay);
  UIMoveToTarget* prefab = poppingCurrencyPrefab.get();
  eng::Transform* cont = poppingCurrencyCont ? poppingCurrencyCont.get() : &transform();
  if (!prefab) co_return;
  UIMoveToTarget* copy = PoolsManager::InstantiatePrefab(prefab, cont);
  if (!copy) co_return;
  // Each icon arcs its own way.
  if (copy->xCurve.length() > 0) {
    const int k = copy->xCurve.length() - 1;
    eng::Keyframe key = copy->xCurve[static_cast<size_t>(k)];
    // Just the last key's incoming slope varies; its time and value are kept, so the curve still
    // ends at the same point.
    key.inTangent = MoxaRandom::MinMax(0.0f, 5.0f);
    copy->xCurve.MoveKey(k, key);
  }
  auto* rt = copy->GetComponent<eng::RectTransform>();
  if (hasFrom) UIUtils::AlignToWorldPosition(fromPos + offset, rt);
  copy->target = currencyTargetPos;
  copy->gameObject().SetActive(true);
  copy->StartMove();
  ++iconsStarted_;
  // This flight's end, whatever earlier flights of the same copy subscribed.
  eng::ObjectRef<UIMoveToTarget> ref(copy);
  while (ref && ref->gameObject().activeInHierarchy() && ref->moving()) co_await eng::NextFrame{};
  // Reached when the icon stops moving, is switched off or is destroyed, so the wait cannot
  // outlast the copy.
  ++iconsArrived_;
  if (last) {
    ++doneSounds_;
    collectCoinDoneSFX.Play(&transform());
  }
}
