#pragma once
#include <cstdint>
#include <vector>

#include "defs/core_def.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "toolkit/random/seeded_random.h"

// Chooses the section templates of a level: the progression's initial section, the middle
// sections (the level's forced list, else drawn from its difficulty pools), the final section.
struct LevelGenerator {
  using Templates = std::vector<eng::ObjectRef<eng::GameObject>>;

  // forceLevel, when not empty, replaces the middle sections; previousSections are kept out of
  // the draws (until their difficulty runs out).
  static Templates GenerateLevel(const CoreDef& def, int64_t levelIdx, Ovix::MoxaToolkit::SeededRandom& random,
                                 const Templates* forceLevel, const Templates* previousSections);

 private:
  static Templates GetLevelSectionList(const CoreDef& def, int64_t levelIdx, Ovix::MoxaToolkit::SeededRandom& random,
                                       const Templates* sectionsToAvoid);
  static eng::GameObject* DrawSection(const LevelDef& level, const CoreDef& coreDef, int32_t index, int64_t levelIdx,
                                      Templates& currentSectionsPool, Ovix::MoxaToolkit::SeededRandom& random);
};

// The difficulty of a section template; a template without a Section has none (-1).
int32_t SectionDifficulty(const eng::GameObject* sectionTemplate);
