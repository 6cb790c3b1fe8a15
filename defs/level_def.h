#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/serial/asset.h"
#include "toolkit/random/random_pool_element.h"

// A section difficulty (matched against Section::difficulty) with its relative chance.
struct DifficultyPoolElem : Ovix::MoxaToolkit::RandomPoolElement<int32_t> {};

// One level record; it covers `levelCount` consecutive level indices (see CoreDef::GetLevel).
struct LevelDef {
  // Visual theme (an AmbianceDef asset). Typed loosely: the ambiance module builds on these
  // definitions, not the other way round.
  eng::ObjectRef<eng::Asset> ambiance;
  int32_t levelCount = 0;
  int32_t sectionCount = 0;
  int32_t chunckNbr = 50;  // stored for the content, not read
  bool useSeedForce = false;
  int32_t seedForce = 0;
  // The level's upgrade set (an UpgradableWithSkin asset, which implements ILevelSkinSet).
  eng::ObjectRef<eng::Asset> upgradePerSkin;
  std::vector<DifficultyPoolElem> randomDiffPool;
  // Used for odd section positions when not empty.
  std::vector<DifficultyPoolElem> randomDiffPoolAlt;
  // When not empty, the exact sections of the level (Section templates).
  std::vector<eng::ObjectRef<eng::GameObject>> forcedSections;

  template <class V>
  void Reflect(V& v) {
    v("ambiance", ambiance);
    v("levelCount", levelCount);
    v("sectionCount", sectionCount);
    v("chunckNbr", chunckNbr);
    v("useSeedForce", useSeedForce);
    v("seedForce", seedForce);
    v("upgradePerSkin", upgradePerSkin);
    v("randomDiffPool", randomDiffPool);
    v("randomDiffPoolAlt", randomDiffPoolAlt);
    v("forcedSections", forcedSections);
  }
};
