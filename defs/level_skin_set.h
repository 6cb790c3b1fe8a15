#pragma once

namespace eng {
class Asset;
}

// What the match needs of a level's upgrade set (`LevelDef::upgradePerSkin`): the rider skin
// bound to it. The upgrade set itself lives with the upgrades, above this module; its asset
// type implements this so that the match can read the skin without depending on it.
class ILevelSkinSet {
 public:
  virtual ~ILevelSkinSet() = default;
  // The skin definition asset (a PlayerSkinDef), or null.
  virtual eng::Asset* GetSkinPlayer() const = 0;
};
