/*
 * Plays a level one section at a time: generation chooses a list of templates, and an index walks
 * that list while one copy stands at the origin. Each advance gets rid of the old copy and builds
 * the next. The random source handed to generation is kept by pointer and drawn from again at
 * every later build, so it must outlive the level's last advance.
 */
#include "track/level_builder/level_builder_single_sections.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "toolkit/pooling/pools_manager.h"
#include "track/level_builder/level_generator.h"
#include "track/sections/optional_element.h"
#include "track/sections/section.h"

using Ovix::MoxaToolkit::Pooling::PoolsManager;

void LevelBuilderSingleSections::_GenerateLevel(int64_t levelIdx, Ovix::MoxaToolkit::SeededRandom& random) {
  random_ = &random;
  currentLevelPrefabs =
      LevelGenerator::GenerateLevel(*CoreDef(), levelIdx, random, &debugForcedLevel, &previousSectionsToRemove);
  CurrentSectionIndex = 0;
  CreateSection();
}

void LevelBuilderSingleSections::CreateSection() {
  _CurrentSection.Reset();
  // An index beyond the list, or no generation yet, leaves the level without a current section.
  if (static_cast<size_t>(CurrentSectionIndex) >= currentLevelPrefabs.size() || !random_) return;
  eng::GameObject* tpl = currentLevelPrefabs[static_cast<size_t>(CurrentSectionIndex)].get();
  if (!tpl) return;
  eng::GameObject* copy = eng::Instantiate(*tpl, dynamicCont.get());
  ::Section* section = copy->GetComponent<::Section>();
  if (!section) {
    eng::Debug::LogError("Section template " + tpl->name() + " has no Section on its root", this);
    eng::DestroyImmediate(copy);
    return;
  }
  section->Setup(*CoreDef(), *random_);
  copy->transform().set_position(eng::Vector3(0));
  OptionalElement::CheckChildrenAppearance(copy->transform(), *random_);
  _CurrentSection.Reset(section);
}

bool LevelBuilderSingleSections::NextSection() {
  // With three templates, index 2 is the last and the call leaves it standing. The signed cast
  // matters for an empty list: size minus 1 is then -1 instead of a huge unsigned number.
  if (CurrentSectionIndex >= static_cast<int32_t>(currentLevelPrefabs.size()) - 1) return false;
  ++CurrentSectionIndex;
  if (::Section* current = _CurrentSection.get()) {
    // Pooled children are handed back first, because destroying the section destroys whatever
    // still hangs under it.
    PoolsManager::ReleaseAllPooledChildren(current->transform());
    eng::Destroy(&current->gameObject());
  }
  CreateSection();
  return true;
}
