#pragma once

// Makes the curve components loadable from JSON by their type names.
void RegisterTrackCurves();
