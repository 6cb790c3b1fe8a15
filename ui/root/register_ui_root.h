#pragma once

// Component types of the game's screens framework (UIMenu, UIRootController), for the loaders.
void RegisterUIRoot();
