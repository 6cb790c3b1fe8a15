#pragma once
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "match/defs/core_behaviour.h"
#include "match/placeholders/team_handler.h"
#include "rider/skin/player_skin_def.h"

// Placeholder: the common part of a racer (team, skin, set-up and go notifications).
class Character : public CoreBehaviour {
 public:
  eng::ObjectRef<PlayerSkinDef> defaultSkin;
  eng::ObjectRef<TeamHandler> teamHandler;
  bool Started = false;
  eng::Event<> onSetup;
  eng::Event<> onGo;

  // The skin definition in use (the real character copies its template).
  PlayerSkinDef* CurrentSkinDef() const { return currentSkin_.get(); }

  void Setup(PlayerSkinDef* forceSkin);
  void UpdateSkin(PlayerSkinDef* skinDef) { currentSkin_.Reset(skinDef); }
  void Go() {
    Started = true;
    onGo.Invoke();
  }

  template <class V>
  void Reflect(V& v) {
    CoreBehaviour::Reflect(v);
    v("defaultSkin", defaultSkin);
    v("teamHandler", teamHandler);
  }

 private:
  eng::ObjectRef<PlayerSkinDef> currentSkin_;
};
