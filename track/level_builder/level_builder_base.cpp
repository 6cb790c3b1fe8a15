/*
 * Wraps the subclass's _GenerateLevel and holds the template lists it draws from. PrepareNewLevel
 * has to run before GenerateLevel, while currentLevelPrefabs still lists the old level.
 */
#include "track/level_builder/level_builder_base.h"

#include "track/sections/section.h"

void LevelBuilderBase::PrepareNewLevel() {
  const ProgressionDef* prog = CoreDef()->GetProgression();
  if (prog && prog->removePreviousSectionsForNextGame)
    previousSectionsToRemove = currentLevelPrefabs;
  else
    previousSectionsToRemove.clear();
}

void LevelBuilderBase::GenerateLevel(int64_t levelIdx, eng::Transform* container,
                                     Ovix::MoxaToolkit::SeededRandom& random) {
  dynamicCont.Reset(container);
  _GenerateLevel(levelIdx, random);
  debugForcedLevel.clear();
}

void LevelBuilderBase::TestSection(const ::Section& s, int32_t count) {
  // A negative count becomes 0, which leaves the list empty and so forces nothing.
  debugForcedLevel.assign(static_cast<size_t>(count < 0 ? 0 : count), eng::ObjectRef<eng::GameObject>(&s.gameObject()));
}
