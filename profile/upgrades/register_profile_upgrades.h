#pragma once

// Registers the upgrade definitions and components by name for content and scene files.
void RegisterProfileUpgrades();
