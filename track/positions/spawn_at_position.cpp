/*
 * Fills a node with pooled copies of randomly drawn templates, one for each position its shape
 * yields among the first spawnCount indices. Awake and SpawnForEditor come in with a generator
 * seeded from the clock, while SpawnOnSetup::Setup passes on its caller's, so that those copies
 * can be repeated from a seed. Both routes meet in Spawn, which checks the shape and the pool
 * before it clears the old children, then calls SpawnOne for each position.
 */
#include "track/positions/spawn_at_position.h"

#include <chrono>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/serial/register_component.h"
#include "toolkit/pooling/prefab_spawer_utils.h"
#include "toolkit/pooling/transform_extensions.h"
#include "toolkit/random/random_pool_utils.h"

namespace Ovix::Positions {

namespace {
MoxaToolkit::SeededRandom ClockRandom() {
  // The mask keeps the low 31 bits, so the seed is never negative however large the clock count
  // is.
  return MoxaToolkit::SeededRandom(
      static_cast<int32_t>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff));
}
}  // namespace

void SpawnAtPosition::Awake() {
  if (!spawnOnAwake) return;
  auto random = ClockRandom();
  Spawn(random);
}

void SpawnAtPosition::SpawnForEditor() {
  auto random = ClockRandom();
  Spawn(random);
}

bool SpawnAtPosition::CanDraw() const {
  for (const TreePoolElem& e : prefabsPool)
    if (e.weight > 0 && e.element) return true;
  return false;
}

// Asks the shape for the same indices as Spawn but draws nothing, so no generator advances.
int32_t SpawnAtPosition::CountPlacements() {
  PositionsDef* shape = positions.get();
  if (!shape || !CanDraw()) return 0;
  int32_t n = 0;
  eng::Vector3 p;
  for (int32_t i = 0; i < spawnCount; ++i)
    if (shape->GetLocalPositionIndex(i, p)) ++n;
  return n;
}

int32_t SpawnAtPosition::Spawn(MoxaToolkit::SeededRandom& random) {
  PositionsDef* shape = positions.get();
  if (!shape) {
    eng::Debug::LogError("SpawnAtPosition " + gameObject().name() + ": no positions to spawn at", this);
    return 0;
  }
  if (!CanDraw()) {
    eng::Debug::LogError("SpawnAtPosition " + gameObject().name() +
                             ": no template to draw (the pool is empty, or every entry is null or of weight 0)",
                         this);
    return 0;
  }
  MoxaToolkit::Pooling::TransformExtensions::ClearChildren(transform());
  int32_t placed = 0;
  eng::Vector3 p;
  for (int32_t i = 0; i < spawnCount; ++i) {
    // A skipped index uses no draw: the random sequence depends on how many positions the shape
    // yields, not on which indices yield them.
    if (!shape->GetLocalPositionIndex(i, p)) continue;
    if (SpawnOne(transform().TransformPoint(p), random)) ++placed;
  }
  // With spawnCount at -3 the loop does not run and 0 < -3 is false, so the result is 0 without an
  // error.
  if (placed < spawnCount)
    eng::Debug::LogError("SpawnAtPosition " + gameObject().name() + ": asked for " + std::to_string(spawnCount) +
                             " positions, its shape " + shape->gameObject().name() + " gave " + std::to_string(placed),
                         this);
  return placed;
}

// Takes pos in world space, hence the TransformPoint in Spawn. Null when the pools give no copy,
// which Spawn then leaves out of its count.
eng::GameObject* SpawnAtPosition::SpawnOne(const eng::Vector3& pos, MoxaToolkit::SeededRandom& random) {
  eng::GameObject* tpl = MoxaToolkit::RandomPoolUtils::DrawElementFromPool(random, prefabsPool).get();
  eng::GameObject* copy = MoxaToolkit::PrefabSpawerUtils::SpawnPrefab(tpl, transform());
  if (copy) copy->transform().set_position(pos);
  return copy;
}

void SpawnOnSetup::Setup(eng::Transform& dynamicCont, MoxaToolkit::SeededRandom& random) {
  // Listed first: the copies a spawner places may hold spawners of their own, which their own
  // set-up runs.
  std::vector<eng::ObjectRef<SpawnAtPosition>> spawners;
  for (SpawnOnSetup* s : dynamicCont.gameObject().GetComponentsInChildren<SpawnOnSetup>(true))
    if (s->spawnOnSetup)
      if (auto* sp = s->GetComponent<SpawnAtPosition>()) spawners.emplace_back(sp);
  // Each reference is resolved only when its turn comes, because an earlier Spawn clears children
  // that may hold a listed spawner.
  for (auto& s : spawners)
    if (SpawnAtPosition* sp = s.get()) sp->Spawn(random);
}

void RegisterTrackPositions() {
  eng::RegisterComponent<SpawnAtPosition>();
  eng::RegisterComponent<SpawnOnSetup>();
}

}  // namespace Ovix::Positions
