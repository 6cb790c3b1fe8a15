#pragma once

// Makes the track object component types known to the template loader. Their templates also
// need RegisterTrackObjectArt() and, for the collect effects ("audio/coin", "audio/fuel"), the
// sound bank in the world.
void RegisterTrackObjects();
