#pragma once

// Registers the saved-data component type by name for scene files.
void RegisterProfileSavedData();
