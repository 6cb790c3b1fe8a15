#pragma once

// Makes the main menu's shop buttons loadable from JSON.
void RegisterUIShop();
