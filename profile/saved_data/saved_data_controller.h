#pragma once
#include "profile/saved_data/saved_data.h"
#include "toolkit/inventory/saved_data_controller.h"

// Instantiated in saved_data_controller.cpp, with the record's JSON traits.
extern template class Ovix::MoxaToolkit::Inventory::SavedDataController<SavedData>;

// The game's saved-data controller: the initial record is a freshly constructed SavedData.
class SavedDataController : public Ovix::MoxaToolkit::Inventory::SavedDataController<SavedData> {
 protected:
  void FillInitialData(::SavedData&) override {}
};
