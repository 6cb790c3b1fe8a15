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
#include "track/level_builder/start_section.h"

// Keeps the whole level built: copies of the section templates chained end to end under
// "level root", some mirrored, none crossing another, lifted so the lowest section end sits at
// height 0, their grounds fused into one "CombinedMesh" on layer "ground". Each frame it fills
// the sections coming within reach of the rider and hides the ones far behind.
class LevelBuilderMultipleSections : public LevelBuilderBase {
 public:
  int32_t obstacleSectionsAhead = 4;
  int32_t destroySectionsBehind = 2;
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

  // What the last generation took: failed layouts before the one kept.
  int32_t lastGenerationFailures = 0;

  eng::Transform* root() const { return root_.get(); }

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
    v("groundLayer", groundLayer);
    v("levelContainerPrefab", levelContainerPrefab);
  }

 protected:
  void _GenerateLevel(int64_t levelIdx, Ovix::MoxaToolkit::SeededRandom& random) override;

 private:
  // checkIntersections false only for the last resort, which must give a level.
  bool Build(Ovix::MoxaToolkit::SeededRandom& random, const Templates& sectionPrefabs, eng::Transform* container,
             bool checkIntersections = true);
  void UpdateFusedMesh();

  eng::ObjectRef<eng::Transform> root_;
  std::unique_ptr<eng::Mesh> fusedMesh_;  // the mesh of fusedFilter and fusedCollider
};
