#pragma once

// Component and asset types of the rider's skins, for the loaders.
void RegisterRiderSkinTypes();
