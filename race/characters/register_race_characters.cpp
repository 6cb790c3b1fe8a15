/*
 * Registers the racers' component types with the engine in one call, and includes each full
 * definition because the templates are instantiated here.
 */
#include "race/characters/register_race_characters.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
#include "race/characters/ai.h"
#include "race/characters/character.h"
#include "race/characters/player.h"
#include "race/characters/rider_sounds.h"
#include "race/characters/team_handler.h"
#include "race/characters/team_material_renderer.h"
#include "rider/movement/player_movement.h"
#include "rider/skin/player_skin_def.h"

// TeamController has no entry because it is a plain class, not a component.
void RegisterRaceCharacters() {
  eng::RegisterComponent<Character>();
  eng::RegisterComponent<Player>();
  eng::RegisterComponent<RiderSounds>();
  eng::RegisterComponent<AI>();
  eng::RegisterComponent<TeamHandler>();
  eng::RegisterComponent<TeamMaterialRenderer>();
}
