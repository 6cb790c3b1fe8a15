#pragma once
#include <vector>

#include "defs/level_skin_set.h"
#include "engine/core/object.h"
#include "engine/serial/asset.h"
#include "profile/upgrades/upgradable_stat.h"

// A level's own statistics, bound to the vehicle skin forced for its race. They start again at
// level 0 each time the player reaches a new level.
class UpgradableWithSkin : public eng::Asset, public ILevelSkinSet {
 public:
  // A PlayerSkinDef; typed loosely because the skins live above the match definitions.
  eng::ObjectRef<eng::Asset> skinPlayer;
  std::vector<eng::ObjectRef<UpgradableStat>> listStats;

  eng::Asset* GetSkinPlayer() const override { return skinPlayer.get(); }

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("skinPlayer", skinPlayer);
    v("listStats", listStats);
  }
};
