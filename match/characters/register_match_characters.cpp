/*
 * Adds the racers' component types to the engine's registry, one call for each type. A new racer
 * component that loaders must find needs its own line here.
 */
#include "match/characters/register_match_characters.h"

#include "engine/core/component_type.h"
#include "match/characters/ai.h"
#include "match/characters/character.h"
#include "match/characters/player.h"
#include "match/characters/team_handler.h"
#include "match/characters/team_material_renderer.h"

void RegisterMatchCharacters() {
  eng::ComponentRegistry::Register<Character>();
  eng::ComponentRegistry::Register<Player>();
  eng::ComponentRegistry::Register<AI>();
  eng::ComponentRegistry::Register<TeamHandler>();
  eng::ComponentRegistry::Register<TeamMaterialRenderer>();
}
