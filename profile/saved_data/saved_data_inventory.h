#pragma once
#include "profile/saved_data/saved_data_tu_type.h"
#include "toolkit/inventory/inventory.h"

// Coins, the level reached and the upgrade levels.
class SavedDataInventory : public Ovix::MoxaToolkit::Inventory::Inventory<SavedDataTUType> {};
