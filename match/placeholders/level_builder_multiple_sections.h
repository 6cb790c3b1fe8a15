#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "match/defs/core_behaviour.h"
#include "match/placeholders/section.h"
#include "toolkit/random/seeded_random.h"

class CoreController;
class Player;

// Placeholder level builder: chains copies of section templates along their end markers
// under a "level root" node: the progression's initial section, `sectionCount` sections drawn
// from the level's forced sections (else the progression's sections) with the level's
// generator, then the final section. There is no ground: GetPositionGround finds nothing.
class LevelBuilderMultipleSections : public CoreBehaviour {
 public:
  std::vector<eng::ObjectRef<Section>> sectionInstances;
  eng::ObjectRef<Player> player;
  int CurrentSectionIndex = 0;
  int generateCount = 0, resetCount = 0, prepareCount = 0;

  eng::Transform* root() const { return root_.get(); }

  void PrepareNewLevel() { ++prepareCount; }
  void GenerateLevel(CoreController* core, eng::Transform* dynamicCont, Ovix::MoxaToolkit::SeededRandom& random);
  void ResetLevel();
  Section* CurrentSection() const;
  Section* LastSection() const;
  bool NextSection();
  // The point below p on the ground, raised by 0.2; p itself when nothing is hit.
  eng::Vector3 GetPositionGround(const eng::Vector3& p) const { return p; }

 private:
  eng::ObjectRef<eng::Transform> root_;
};
