/*
 * Turns a level definition into an ordered list of section templates. A forced list gives the
 * middle if there is one; otherwise each index draws a difficulty and then a template of that
 * difficulty. The draws of one level share a working pool that loses each picked entry, which
 * spreads the templates out before they repeat. All chance comes from the caller's generator, so
 * adding, dropping or reordering a draw changes the level a seed gives.
 */
#include "track/level_builder/level_generator.h"

#include <algorithm>
#include <string>

#include "engine/core/debug.h"
#include "toolkit/random/random_extensions.h"
#include "toolkit/random/random_pool_utils.h"
#include "track/sections/section.h"

using Ovix::MoxaToolkit::RandomExtensions;
using Ovix::MoxaToolkit::RandomPoolUtils;
using Ovix::MoxaToolkit::SeededRandom;

int32_t SectionDifficulty(const eng::GameObject* sectionTemplate) {
  const Section* s = sectionTemplate ? sectionTemplate->GetComponent<Section>() : nullptr;
  return s ? s->difficulty : -1;
}

LevelGenerator::Templates LevelGenerator::GenerateLevel(const CoreDef& def, int64_t levelIdx, SeededRandom& random,
                                                        const Templates* forceLevel,
                                                        const Templates* previousSections) {
  Templates list;
  const ProgressionDef* prog = def.GetProgression();
  if (prog && prog->initialSection) list.push_back(prog->initialSection);
  // An empty forced list counts as none. A forced middle makes no draw, so the generator is left
  // untouched.
  const Templates middle =
      forceLevel && !forceLevel->empty() ? *forceLevel : GetLevelSectionList(def, levelIdx, random, previousSections);
  list.insert(list.end(), middle.begin(), middle.end());
  if (prog && prog->finalSection) list.push_back(prog->finalSection);
  return list;
}

LevelGenerator::Templates LevelGenerator::GetLevelSectionList(const CoreDef& def, int64_t levelIdx,
                                                              SeededRandom& random, const Templates* sectionsToAvoid) {
  const LevelDef* level = def.GetLevel(levelIdx);
  const ProgressionDef* prog = def.GetProgression();
  if (!level || !prog) return {};  // GetLevel logged why
  if (!level->forcedSections.empty()) return level->forcedSections;
  Templates pool = prog->sections;
  // Only this local copy is filtered. DrawSection refills from the progression's full list, so an
  // avoided template can return once its difficulty has run out.
  if (sectionsToAvoid)
    std::erase_if(pool, [&](const eng::ObjectRef<eng::GameObject>& t) {
      return std::find(sectionsToAvoid->begin(), sectionsToAvoid->end(), t) != sectionsToAvoid->end();
    });
  const int32_t first = prog->initialSection ? 1 : 0;
  // sectionCount includes the initial and final sections: a count of 5 with both set draws indices
  // 1, 2 and 3. A count too small for a middle draws nothing.
  const int32_t end = level->sectionCount - (prog->finalSection ? 1 : 0);
  Templates out;
  for (int32_t index = first; index < end; ++index)
    if (eng::GameObject* s = DrawSection(*level, def, index, levelIdx, pool, random)) out.emplace_back(s);
  return out;
}

eng::GameObject* LevelGenerator::DrawSection(const LevelDef& level, const CoreDef& coreDef, int32_t index,
                                             int64_t levelIdx, Templates& currentSectionsPool, SeededRandom& random) {
  // The index is the position in the whole level, so with an initial section the first draw, index
  // 1, is odd and takes the alternate pool when there is one.
  const auto& diffPool =
      !level.randomDiffPoolAlt.empty() && index % 2 == 1 ? level.randomDiffPoolAlt : level.randomDiffPool;
  const int32_t d = RandomPoolUtils::DrawElementFromPool(random, diffPool);
  auto withDifficulty = [d](const Templates& from) {
    Templates out;
    for (const auto& t : from)
      if (t && SectionDifficulty(t.get()) == d) out.push_back(t);
    return out;
  };
  Templates candidates = withDifficulty(currentSectionsPool);
  if (candidates.empty()) {
    eng::Debug::Log("No more section with diff " + std::to_string(d));
    const Templates& all = coreDef.GetProgression()->sections;
    candidates = withDifficulty(all);
    if (!candidates.empty()) {
      // Refills this difficulty alone; the others keep what they have left. The pick below then
      // takes one of the returned entries out again.
      currentSectionsPool.insert(currentSectionsPool.end(), candidates.begin(), candidates.end());
    } else {
      eng::Debug::LogWarning("No section with difficulty " + std::to_string(d) + " found, referenced in level " +
                             std::to_string(levelIdx) + ". Will use random other difficulty");
      // The pool is not refilled here, so the pick may be a template that the pool no longer
      // holds.
      candidates = all;
    }
  }
  if (candidates.empty()) {
    eng::Debug::LogError("The progression has no section at all: level " + std::to_string(levelIdx) +
                         " gets no middle section " + std::to_string(index));
    return nullptr;
  }
  eng::ObjectRef<eng::GameObject> picked = RandomExtensions::ListElem(random, candidates);
  // Removes one entry only, and none when the pick came from the any-difficulty fallback and is
  // absent from the pool; erasing the end iterator would be undefined.
  if (auto it = std::find(currentSectionsPool.begin(), currentSectionsPool.end(), picked);
      it != currentSectionsPool.end())
    currentSectionsPool.erase(it);
  return picked.get();
}
