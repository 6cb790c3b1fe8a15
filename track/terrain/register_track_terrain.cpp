/*
 * Registers both terrain component types; call it before loading JSON that contains them.
 */
#include "track/terrain/register_track_terrain.h"

#include "engine/serial/register_component.h"
#include "track/terrain/terrain_chunk.h"
#include "track/terrain/terrain_manager.h"

void RegisterTrackTerrain() {
  eng::RegisterComponent<TerrainChunk>();
  eng::RegisterComponent<TerrainManager>();
}
