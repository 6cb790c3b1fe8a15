#pragma once

// Makes the level-building component types (and the section types they use) known to the
// template loader.
void RegisterTrackLevelBuilder();
