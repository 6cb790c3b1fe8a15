#pragma once
#include <cstdint>
#include <vector>

#include "defs/core_behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "toolkit/random/seeded_random.h"
#include "track/sections/fwd.h"

// What the match asks of a level builder: build the level of an index from the level's
// generator, reset it for a replay, and walk its sections.
class LevelBuilderBase : public CoreBehaviour {
 public:
  using Templates = std::vector<eng::ObjectRef<eng::GameObject>>;

  eng::ObjectRef<eng::Transform> dynamicCont;
  // When not empty, the next level's middle sections, for one generation only.
  Templates debugForcedLevel;
  Templates currentLevelPrefabs;
  Templates previousSectionsToRemove;  // kept out of the next level's draws

  const Templates& CurrentLevelPrefabs() const { return currentLevelPrefabs; }

  virtual ::Section* CurrentSection() const = 0;
  virtual bool NextSection() = 0;
  // Called when a different level index is about to be played.
  virtual void PrepareNewLevel();

  // `random` is the level's generator; sections keep drawing from it during the race, so it
  // must outlive the level.
  void GenerateLevel(int64_t levelIdx, eng::Transform* container, Ovix::MoxaToolkit::SeededRandom& random);
  // The next level is `count` copies of s between the initial and final sections.
  void TestSection(const ::Section& s, int32_t count);

  template <class V>
  void Reflect(V& v) {
    CoreBehaviour::Reflect(v);
    v("debugForcedLevel", debugForcedLevel);
  }

 protected:
  virtual void _GenerateLevel(int64_t levelIdx, Ovix::MoxaToolkit::SeededRandom& random) = 0;
};
