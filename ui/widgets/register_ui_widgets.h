#pragma once

// Component and asset types of the widgets, for the loaders.
void RegisterUIWidgets();
