/*
 * Keeps a pool of arrows and deals targets out to them by index. SetTargets stores the list and by
 * default rebuilds the arrows through Reset; Update then pairs arrow i with target i and switches
 * off the rest.
 */
#include "ui/hud/ui_target_arrows.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "toolkit/pooling/transform_extensions.h"

void UITargetArrows::SetTargets(const std::vector<eng::Transform*>& targets, bool reset) {
  targets_.clear();
  for (eng::Transform* t : targets) targets_.emplace_back(t);
  hasTargets_ = true;
  if (reset) Reset();
}

void UITargetArrows::Reset() {
  Ovix::MoxaToolkit::Pooling::TransformExtensions::ClearChildren(transform());
  arrows_.clear();
  UITargetArrow* p = prefab.get();
  if (!p) return;
  for (int i = 0; i < maxArrows; ++i) {
    eng::GameObject* copy = eng::Instantiate(p->gameObject(), &transform());
    copy->SetActive(false);
    arrows_.emplace_back(copy->GetComponent<UITargetArrow>());
  }
}

void UITargetArrows::Update() {
  if (!hasTargets_) return;
  // A negative maxArrows is raised to 0 before the cast, which would otherwise make it huge.
  const size_t n = std::min(static_cast<size_t>(std::max(maxArrows, 0)), targets_.size());
  for (size_t i = 0; i < arrows_.size(); ++i) {
    UITargetArrow* a = arrows_[i].get();
    if (!a) continue;
    const bool on = i < n;
    // Assigned before activation, because the arrow's OnEnable already places itself by its
    // target.
    if (on) a->target = targets_[i];
    if (a->gameObject().activeSelf() != on) a->gameObject().SetActive(on);
  }
}
