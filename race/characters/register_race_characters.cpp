#include "race/characters/register_race_characters.h"

#include "engine/core/component_type.h"
#include "race/characters/ai.h"
#include "race/characters/character.h"
#include "race/characters/player.h"
#include "race/characters/rider_sounds.h"
#include "race/characters/team_handler.h"
#include "race/characters/team_material_renderer.h"

void RegisterRaceCharacters() {
  eng::ComponentRegistry::Register<Character>();
  eng::ComponentRegistry::Register<Player>();
  eng::ComponentRegistry::Register<RiderSounds>();
  eng::ComponentRegistry::Register<AI>();
  eng::ComponentRegistry::Register<TeamHandler>();
  eng::ComponentRegistry::Register<TeamMaterialRenderer>();
}
