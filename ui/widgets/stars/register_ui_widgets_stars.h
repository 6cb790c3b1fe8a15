#pragma once

// The star row's component types, for the loaders.
void RegisterUIWidgetsStars();
