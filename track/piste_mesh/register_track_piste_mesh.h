#pragma once

// Makes the piste mesh components loadable from JSON by their type names.
void RegisterTrackPisteMesh();
