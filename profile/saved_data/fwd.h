#pragma once
// Declarations of this module's types, for headers that hold them by pointer or reference.

struct SavedData;
class SavedDataController;
class SavedDataInventory;
