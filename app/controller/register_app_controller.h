#pragma once

// Registers the application controller's component and asset types by name for scene files.
void RegisterAppController();
