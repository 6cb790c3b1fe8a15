#include "ui/saga_map/ui_saga_map_zone.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "toolkit/pooling/pools_manager.h"
#include "ui/saga_map/ui_saga_map_button.h"

using Ovix::MoxaToolkit::Pooling::PoolsManager;

void UISagaMapZone::Setup(const SagaMapZoneDef* zoneDef, int64_t startLevelIdx) {
  def_ = zoneDef;
  startLevelIdx_ = startLevelIdx;
}

UISagaMapButton* UISagaMapZone::CreateButton(AppController* app, UISagaMapButton* prefab, int32_t indexInZone,
                                             bool transition, bool showStarsChange, eng::RectTransform& parent) {
  eng::RectTransform* slot = indexInZone >= 0 && static_cast<size_t>(indexInZone) < buttonsPositions.size()
                                 ? buttonsPositions[static_cast<size_t>(indexInZone)].get()
                                 : nullptr;
  if (!slot) {
    eng::Debug::LogError(
        "Missing button position for index " + std::to_string(indexInZone) + " in map zone " + gameObject().name(),
        this);
    return nullptr;
  }
  if (!prefab) return nullptr;
  // Placed straight at the slot's place in the container (zones are unscaled and unrotated in
  // it, and the container's pivot is its bottom centre, where the button is anchored), which is
  // where a copy made under the zone and moved to the container would end up.
  const eng::Vector3 local = transform().localPosition() + slot->transform().localPosition();
  UISagaMapButton* b =
      PoolsManager::InstantiatePrefab(prefab, &parent.transform(), local, eng::Quaternion(1, 0, 0, 0), true);
  if (!b) return nullptr;
  // The same place as the rect's own: a pooled copy's rect must not put back where it was.
  if (auto* r = b->GetComponent<eng::RectTransform>()) {
    r->set_anchorMin({0.5f, 0.0f});
    r->set_anchorMax({0.5f, 0.0f});
    r->set_anchoredPosition({local.x, local.y});
    r->Sync();
  }
  b->Setup(app, startLevelIdx_ + indexInZone, transition, showStarsChange);
  return b;
}
