/*
 * Keeps one spawned decor object in step with the theme, from Awake until it unsubscribes in
 * OnDestroy.
 */
#include "ambiance/ambiance_prefab_spawner.h"

#include "ambiance/ambiance_controller.h"
#include "engine/core/transform.h"
#include "toolkit/random/moxa_random.h"

namespace Ambiance {

void AmbiancePrefabSpawner::Awake() {
  auto* c = AmbianceController::Instance();
  if (!c) return;
  c->OnAmbianceChange -= eng::Bind(this, &AmbiancePrefabSpawner::OnAmbianceChange);
  c->OnAmbianceChange += eng::Bind(this, &AmbiancePrefabSpawner::OnAmbianceChange);
  OnAmbianceChange();
}

void AmbiancePrefabSpawner::OnDestroy() {
  if (auto* c = AmbianceController::Instance())
    c->OnAmbianceChange -= eng::Bind(this, &AmbiancePrefabSpawner::OnAmbianceChange);
}

void AmbiancePrefabSpawner::OnAmbianceChange() {
  auto* c = AmbianceController::Instance();
  if (!c || !c->CurrentAmbianceToUse()) return;
  const SpecialPrefabDef* entry = c->CurrentAmbianceToUse()->GetSpecialPrefab(prefabId);
  // A theme without this id leaves the present object in place.
  if (!entry) return;
  // The same template keeps its instance, and so its random position.
  if (instance && entry->prefab.get() == prefab.get()) return;
  Clean();
  prefab = entry->prefab;
  const float v = Ovix::MoxaToolkit::MoxaRandom::Value();
  Spawn();
  // One value v serves all three axes, so positions lie on the line between the two offsets: (0,
  // 0, 0) to (2, 0, 4) with v = 0.5 gives (1, 0, 2).
  if (instance) instance->transform().set_localPosition(entry->offsetMin + (entry->offsetMax - entry->offsetMin) * v);
}

}  // namespace Ambiance
