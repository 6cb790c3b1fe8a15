#pragma once

// Makes the terrain chunk and its manager loadable from JSON.
void RegisterTrackTerrain();
