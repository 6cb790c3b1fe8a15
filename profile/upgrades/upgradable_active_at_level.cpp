/*
 * Ties scene objects to a statistic's level. Start applies the current state without any effect
 * and then subscribes, so later refreshes of the levels run the same code and report a change.
 */
#include "profile/upgrades/upgradable_active_at_level.h"

void UpgradableActiveAtLevel::Start() {
  Refresh(true);
  if (LevelsHandler* levels = GetLevelsHandler()) {
    levels->onRefreshed.Add(eng::Bind(this, &UpgradableActiveAtLevel::OnRefreshed));
    subscribed_ = true;
  }
}

void UpgradableActiveAtLevel::OnDestroy() {
  if (subscribed_)
    if (LevelsHandler* levels = GetLevelsHandler())
      levels->onRefreshed.Remove(eng::Bind(this, &UpgradableActiveAtLevel::OnRefreshed));
}

void UpgradableActiveAtLevel::Refresh(bool first) {
  const BaseLevelStatHandler* h = GetHandler();
  if (!h) return;
  // levelIdx counts from 0: activeAtLevel 3 turns on at index 2.
  const bool active = h->levelIdx + 1 >= activeAtLevel;
  for (const auto& go : gameObjectsToActivate)
    if (go) go->SetActive(active);
  for (const auto& b : behavioursToEnable)
    if (b) b->set_enabled(active);
  const bool changed = active != On;
  On = active;
  // The first pass only sets the starting state, so loading a scene announces nothing.
  if (!changed || first || gameObjectsToActivate.empty()) return;
  eng::GameObject* firstObject = gameObjectsToActivate.front().get();
  if (!firstObject) return;
  onShow.Invoke(firstObject);
  if (onActivateFx) Ovix::MoxaToolkit::FX::TryPlayInstance(onActivateFx.get(), &firstObject->transform());
}
