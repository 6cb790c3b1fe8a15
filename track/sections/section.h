#pragma once
#include <cstdint>
#include <vector>

#include "defs/core_def.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/mesh/mesh.h"
#include "toolkit/random/seeded_random.h"
#include "track/curves/trajectory.h"
#include "track/piste_mesh/trajectory_mesh_generator.h"
#include "track/sections/spawn_pos.h"

// One hand-made piece of track: its piste centre lines and their mesh generators, the riders'
// spawn points, a container of collectibles, a container of obstacle zones, the finish line (on
// the last section of a level) and the star thresholds. The level builder places copies end to
// end, calls Setup once per copy, then ActiveCollectible and NewSpawnObstacleFromZones as the
// rider comes near, and ResetLevel before a replay.
class Section : public eng::Behaviour {
 public:
  int32_t difficulty = 0;
  eng::ObjectRef<eng::Transform> collectible;
  std::vector<eng::ObjectRef<Trajectory>> grounds;
  std::vector<eng::ObjectRef<TrajectoryMeshGenerator>> groundsMesh;  // in hierarchy order
  eng::ObjectRef<eng::Transform> FinishLinePosition;
  bool haveObstacle = false;
  eng::ObjectRef<eng::Transform> parentObstacles;
  std::vector<float> starsRatios;  // ascending thresholds of score / maximum score

  // The rider (typed loosely: the rider module builds on the track).
  eng::ObjectRef<eng::Component> player;
  bool isRunning = false;

  // The spawn points found by Setup. (The member hides the type's name: use ::SpawnPos.)
  const std::vector<::SpawnPos*>& SpawnPos() const { return spawnPos_; }
  bool obstacleIsGenerate() const { return obstacleIsGenerate_; }
  bool collectibleIsGenerate() const { return collectibleIsGenerate_; }
  bool firstGenerate() const { return firstGenerate_; }
  Ovix::MoxaToolkit::SeededRandom* seededRandom() const { return seededRandom_; }

  // Places the piste anchors, finds the spawn points, hides the collectibles and builds the
  // ground meshes; returns their combine entries. `seededRandom` is the level's generator and
  // must outlive the section.
  std::vector<eng::CombineInstance> Setup(const ::CoreDef& def, Ovix::MoxaToolkit::SeededRandom& seededRandom);
  void ResetLevel();
  void SetupPlayer(eng::Component* currentPlayer) { player.Reset(currentPlayer); }
  void Go() { isRunning = true; }
  void ActiveCollectible();
  void NewSpawnObstacleFromZones();

  // min + (max - min) * u, u the generator's next double clamped to [0, 1].
  static float RandomRange(Ovix::MoxaToolkit::SeededRandom& rnd, float min, float max);
  static eng::Vector3 RandomInsideUnitSphere(Ovix::MoxaToolkit::SeededRandom& rnd);

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("difficulty", difficulty);
    v("collectible", collectible);
    v("grounds", grounds);
    v("groundsMesh", groundsMesh);
    v("FinishLinePosition", FinishLinePosition);
    v("haveObstacle", haveObstacle);
    v("parentObstacles", parentObstacles);
    v("starsRatios", starsRatios);
  }

 private:
  std::vector<::SpawnPos*> spawnPos_;
  Ovix::MoxaToolkit::SeededRandom* seededRandom_ = nullptr;
  // Found once at set-up, so activations during the race look nothing up.
  std::vector<eng::ObjectRef<eng::Component>> collectibles_;       // ISectionCollectible
  std::vector<eng::ObjectRef<eng::Component>> authoredObstacles_;  // ISectionObstacle under collectible
  std::vector<eng::ObjectRef<eng::Component>> placedObstacles_;    // ISectionObstacle placed by zones
  bool obstacleIsGenerate_ = false;
  bool collectibleIsGenerate_ = false;
  bool firstGenerate_ = true;
};
