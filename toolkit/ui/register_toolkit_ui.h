#pragma once

// Component types of the menu framework, for the loaders.
void RegisterToolkitUI();
