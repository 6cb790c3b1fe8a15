#pragma once
#include <vector>

#include "app/controller/idle_conf.h"
#include "engine/core/object.h"
#include "engine/serial/asset.h"
#include "profile/leaderboard/leadearboard_conf.h"

// The meta game's definitions. The idle income and leaderboard configurations join this record
// with their modules.
class MetaDef : public eng::Asset {
 public:
  // PlayerSkinDef assets, selectable skins in display order; the first is the default skin.
  std::vector<eng::ObjectRef<eng::Asset>> playerSkins;
  IdleConf idleConf;
  LeadearboardConf leaderboardConf;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("playerSkins", playerSkins);
    v("idleConf", idleConf);
    v("leaderboardConf", leaderboardConf);
  }
};
