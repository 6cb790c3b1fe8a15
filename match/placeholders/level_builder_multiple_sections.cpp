/*
 * Builds a level as a chain of section copies and then serves as a cursor over that chain.
 * GenerateLevel first collects the templates in play order, then places each copy at the pose left
 * by the one before it. CurrentSectionIndex walks sectionInstances, which GenerateLevel refills
 * and ResetLevel keeps.
 */
#include "match/placeholders/level_builder_multiple_sections.h"

#include "match/core_controller.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/random/random_extensions.h"

using Ovix::MoxaToolkit::RandomExtensions;
using Ovix::MoxaToolkit::Pooling::PoolsManager;

void LevelBuilderMultipleSections::GenerateLevel(CoreController* core, eng::Transform* dynamicCont,
                                                 Ovix::MoxaToolkit::SeededRandom& random) {
  ++generateCount;
  sectionInstances.clear();
  CurrentSectionIndex = 0;
  auto* rootGo = eng::GameObject::Create("level root", dynamicCont);
  root_.Reset(&rootGo->transform());

  const ProgressionDef* prog = core->def ? core->def->GetProgression() : nullptr;
  const LevelDef* level = core->CurrentLevelDef();
  std::vector<eng::GameObject*> templates;
  if (prog && prog->initialSection) templates.push_back(prog->initialSection.get());
  if (level && prog) {
    // Forced sections are taken in full and in their own order, and sectionCount then plays no
    // part.
    const auto& pool = level->forcedSections.empty() ? prog->sections : level->forcedSections;
    if (!level->forcedSections.empty()) {
      for (auto& s : pool)
        if (s) templates.push_back(s.get());
    } else if (!pool.empty()) {
      // A null entry still uses up its turn, so the level comes out one section shorter.
      for (int i = 0; i < level->sectionCount; ++i)
        if (auto* s = RandomExtensions::ListElem(random, pool).get()) templates.push_back(s);
    }
  }
  if (prog && prog->finalSection) templates.push_back(prog->finalSection.get());

  eng::Vector3 at(0);
  eng::Quaternion rot(1, 0, 0, 0);
  for (eng::GameObject* tpl : templates) {
    eng::GameObject* copy =
        PoolsManager::InstantiatePrefab(tpl, &rootGo->transform(), eng::Vector3(0), eng::Quaternion(1, 0, 0, 0), true);
    // The copy must be placed before its end marker is read below, as that marker gives the next
    // start: straight sections 100 long begin at 0, 100 and 200.
    copy->transform().SetPositionAndRotation(at, rot);
    auto* section = copy->GetComponent<Section>();
    if (!section) continue;
    section->Setup();
    sectionInstances.emplace_back(section);
    if (section->endMarker) {
      at = section->endMarker->position();
      rot = section->endMarker->rotation();
    }
  }
}

void LevelBuilderMultipleSections::ResetLevel() {
  ++resetCount;
  CurrentSectionIndex = 0;
  for (auto& s : sectionInstances)
    if (s) s->ResetLevel();
}

Section* LevelBuilderMultipleSections::CurrentSection() const {
  if (CurrentSectionIndex < 0 || static_cast<size_t>(CurrentSectionIndex) >= sectionInstances.size()) return nullptr;
  return sectionInstances[static_cast<size_t>(CurrentSectionIndex)].get();
}

Section* LevelBuilderMultipleSections::LastSection() const {
  return sectionInstances.empty() ? nullptr : sectionInstances.back().get();
}

bool LevelBuilderMultipleSections::NextSection() {
  // Adding 1 on the left, not subtracting it from the unsigned size, keeps an empty list from
  // wrapping round. With three sections, index 2 gives 3 >= 3 and stays.
  if (static_cast<size_t>(CurrentSectionIndex) + 1 >= sectionInstances.size()) return false;
  ++CurrentSectionIndex;
  return true;
}
