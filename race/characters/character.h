/*
 * Holds the state that a racer's other components hook into. Player binds its own Setup and Go to
 * onSetup and onGo, and its Setup reads CurrentSkin(), so a skin chosen after onSetup fires does
 * not reach the movement through that call.
 */
#pragma once
#include "defs/core_behaviour.h"
#include "engine/core/event.h"
#include "engine/core/reflect_refs.h"
#include "engine/core/transform.h"
#include "race/characters/team_handler.h"
#include "rider/skin/character_skin.h"
#include "rider/skin/fwd.h"

// The common part of every racer: its team, its skin and the set-up and go notifications.
class Character : public CoreBehaviour {
 public:
  eng::ObjectRef<PlayerSkinDef> defaultSkin;
  eng::ObjectRef<TeamHandler> teamHandler;
  eng::ObjectRef<eng::Transform> skinContainer;
  bool Started = false;
  eng::Event<> onSetup;
  eng::Event<> onGo;

  template <class V>
  void Reflect(V& v) {
    CoreBehaviour::Reflect(v);
    v("defaultSkin", defaultSkin);
    v("teamHandler", teamHandler);
    v("skinContainer", skinContainer);
  }

  CharacterSkin* CurrentSkin() const { return currentSkin_.get(); }
  PlayerSkinDef* CurrentSkinDef() const { return currentSkinDef_.get(); }

  void Setup(PlayerSkinDef* forceSkin);
  void UpdateSkin(PlayerSkinDef* skinDef);
  void Go();

 private:
  // Left out of Reflect, so a visitor sees defaultSkin but not the skin in use.
  eng::ObjectRef<CharacterSkin> currentSkin_;
  eng::ObjectRef<PlayerSkinDef> currentSkinDef_;
};
