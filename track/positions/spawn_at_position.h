#pragma once
#include <cstdint>
#include <vector>

#include "defs/core_behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "toolkit/positions/positions_def.h"
#include "toolkit/random/random_pool_element.h"
#include "toolkit/random/seeded_random.h"

namespace Ovix::Positions {

// Copies weighted random templates onto the first spawnCount positions of a shape, as its own
// children, through the pools. Bad settings never crash and never loop: without a shape, or
// without a template that can be drawn (none listed, all null or of weight 0), it logs an error
// naming itself and leaves its children as they are; a shape with fewer positions than asked
// gets what it has and an error saying how many were missing.
class SpawnAtPosition : public CoreBehaviour {
 public:
  struct TreePoolElem : MoxaToolkit::RandomPoolElement<eng::ObjectRef<eng::GameObject>> {};

  std::vector<TreePoolElem> prefabsPool;
  eng::ObjectRef<PositionsDef> positions;
  int32_t spawnCount = 0;
  bool spawnOnAwake = false;
  bool spawnInEditor = false;

  template <class V>
  void Reflect(V& v) {
    CoreBehaviour::Reflect(v);
    v("prefabsPool", prefabsPool);
    v("positions", positions);
    v("spawnCount", spawnCount);
    v("spawnOnAwake", spawnOnAwake);
    v("spawnInEditor", spawnInEditor);
  }

  void Awake() override;
  // Replaces its children by new copies; the number placed.
  int32_t Spawn(MoxaToolkit::SeededRandom& random);
  eng::GameObject* SpawnOne(const eng::Vector3& pos, MoxaToolkit::SeededRandom& random);
  void SpawnForEditor();
  // How many copies a Spawn places, without placing them (the shape's positions among the
  // first spawnCount); 0 when nothing can be drawn.
  int32_t CountPlacements();
  // Whether a draw can give a template.
  bool CanDraw() const;
};

// Marks a spawner to run when its section is set up, with the level's generator.
class SpawnOnSetup : public eng::Behaviour {
 public:
  bool spawnOnSetup = true;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("spawnOnSetup", spawnOnSetup);
  }

  // Runs Spawn(random) of every marked spawner under dynamicCont (inactive ones included).
  static void Setup(eng::Transform& dynamicCont, MoxaToolkit::SeededRandom& random);
};

void RegisterTrackPositions();

}  // namespace Ovix::Positions
