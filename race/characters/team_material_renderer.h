/*
 * Declares the link between a team handler and one renderer, both of which can be preset or left
 * for Awake to find.
 */
#pragma once
#include "defs/core_behaviour.h"
#include "engine/core/reflect_refs.h"
#include "engine/render/renderer.h"
#include "race/characters/team_handler.h"

// Gives a renderer its team's material whenever the team is set.
class TeamMaterialRenderer : public CoreBehaviour {
 public:
  eng::ObjectRef<TeamHandler> parentTeamHandler;
  eng::ObjectRef<eng::Renderer> selfRenderer;

  template <class V>
  void Reflect(V& v) {
    CoreBehaviour::Reflect(v);
    v("parentTeamHandler", parentTeamHandler);
    v("selfRenderer", selfRenderer);
  }

  void Awake() override;
  void OnDestroy() override;
  // Can be called at any time, since it returns early while a reference or the team is missing.
  void ApplyTeamMat();
};
