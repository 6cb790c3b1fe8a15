/*
 * Finds the team handler above and the renderer beside it, then swaps the renderer's material on
 * each team change.
 */
#include "race/characters/team_material_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"

void TeamMaterialRenderer::Awake() {
  if (!parentTeamHandler) parentTeamHandler.Reset(GetComponentInParent<TeamHandler>(true));
  if (!selfRenderer) selfRenderer.Reset(GetComponent<eng::Renderer>());
  if (parentTeamHandler && selfRenderer)
    parentTeamHandler->onSetTeam += eng::Bind(this, &TeamMaterialRenderer::ApplyTeamMat);
  // Covers a team that was set before this subscription; with no team yet, it changes nothing.
  ApplyTeamMat();
}

void TeamMaterialRenderer::OnDestroy() {
  if (parentTeamHandler) parentTeamHandler->onSetTeam -= eng::Bind(this, &TeamMaterialRenderer::ApplyTeamMat);
}

void TeamMaterialRenderer::ApplyTeamMat() {
  if (!parentTeamHandler || !selfRenderer) return;
  const ::TeamDef* team = parentTeamHandler->TeamDef();
  if (!team) return;
  // A material reference of another type, or none, leaves the current material in place.
  if (auto* m = dynamic_cast<eng::Material*>(team->material.get())) selfRenderer->set_sharedMaterial(m);
}
