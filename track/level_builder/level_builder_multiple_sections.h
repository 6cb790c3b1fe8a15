#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/mesh/mesh.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_filter.h"
#include "track/level_builder/build_info.h"
#include "track/level_builder/level_builder_base.h"
#include "track/level_builder/piste_centre_line.h"
#include "track/level_builder/start_section.h"

// Keeps the whole level built: copies of the section templates chained end to end under
// "level root", some mirrored, none crossing another, lifted so the lowest section end sits at
// height 0, their grounds fused into one "CombinedMesh" on layer "ground". Each frame it fills
// the sections coming within reach of the rider and hides the ones far behind, following how far
// down the piste's centre line the rider is.
class LevelBuilderMultipleSections : public LevelBuilderBase {
 public:
  int32_t obstacleSectionsAhead = 4;
  int32_t destroySectionsBehind = 2;
  // The piste's heading, in degrees either side of +Z, that no placed section may leave; a draw
  // that does in both orientations is rejected like one that crosses itself. The rider's
  // steering reaches 90 degrees at most: 60 leaves a third of it to correct a drift at the
  // steepest bend, and the piste always gains at least half its length in Z, so every layout
  // runs forward from the start to the finish.
  float maxPisteHeading = 60.0f;
  eng::LayerMask groundLayer{1 << 8};
  eng::ObjectRef<StartSection> startSectionInstance;
  eng::ObjectRef<eng::GameObject> levelContainerPrefab;  // optional, pooled, at height 0
  std::vector<eng::ObjectRef<::Section>> sectionInstances;
  eng::ObjectRef<eng::Transform> endTransform;
  int32_t CurrentSectionIndex = 0;
  eng::ObjectRef<eng::Component> player;  // the rider whose progress drives the streaming
  int32_t CurrentSectionPlayerPositionIndex = 0;
  std::vector<eng::CombineInstance> meshParts;
  eng::ObjectRef<eng::GameObject> fusedTerrain;
  eng::ObjectRef<eng::MeshFilter> fusedFilter;
  eng::ObjectRef<eng::MeshCollider> fusedCollider;

  // What the last generation took: failed layouts before the one kept, how many of them failed
  // on the heading limit (in an orientation tried; the others crossed themselves), and the
  // sections turned the other way than drawn to stay within it.
  int32_t lastGenerationFailures = 0;
  int32_t lastGenerationHeadingFailures = 0;
  int32_t lastGenerationHeadingFlips = 0;

  eng::Transform* root() const { return root_.get(); }
  // The built level's centre line: the one measure of distance down the piste.
  const PisteCentreLine& Piste() const { return piste_; }

  ::Section* CurrentSection() const override;
  ::Section* LastSection() const;
  bool NextSection() override;
  void ResetLevel();
  // The ground below p, raised by 0.2; p itself when no ground is within reach.
  eng::Vector3 GetPositionGround(const eng::Vector3& p) const;
  void SetupPlayer(eng::Component* currentPlayer) { player.Reset(currentPlayer); }
  std::vector<eng::Transform*> GetStartPositions() const;
  eng::Vector3 GetEndPosition() const;
  void Setup(eng::Transform* /*root*/) { CurrentSectionIndex = CurrentSectionPlayerPositionIndex = 0; }

  // True when a volume of info touches a volume of any placed section.
  static bool IsLastSectionsIntersecting(const std::vector<BuildInfo*>& prevInstances, const BuildInfo& newBuildInfo);

  void Update() override;

  template <class V>
  void Reflect(V& v) {
    LevelBuilderBase::Reflect(v);
    v("obstacleSectionsAhead", obstacleSectionsAhead);
    v("destroySectionsBehind", destroySectionsBehind);
    v("maxPisteHeading", maxPisteHeading);
    v("groundLayer", groundLayer);
    v("levelContainerPrefab", levelContainerPrefab);
  }

 protected:
  void _GenerateLevel(int64_t levelIdx, Ovix::MoxaToolkit::SeededRandom& random) override;

 private:
  enum class Placement { Fits, Crosses, LeavesHeading };
  // strict false only for the last resort, which must give a level: no draw is rejected, each
  // section just takes the orientation that keeps the heading when one does.
  bool Build(Ovix::MoxaToolkit::SeededRandom& random, const Templates& sectionPrefabs, eng::Transform* container,
             bool strict = true);
  Placement Check(const ::Section& section, const BuildInfo& info, const std::vector<BuildInfo*>& placed) const;
  void UpdateFusedMesh();

  eng::ObjectRef<eng::Transform> root_;
  std::unique_ptr<eng::Mesh> fusedMesh_;  // the mesh of fusedFilter and fusedCollider
  PisteCentreLine piste_;
  int32_t riderCursor_ = -1;          // the streaming's place on the centre line
  std::vector<float> sectionStarts_;  // along the centre line, one per entry of sectionInstances
  bool lastBuildLeftHeading_ = false;
};
