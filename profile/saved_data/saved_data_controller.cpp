/*
 * Emits the single SavedData instantiation that the header declares extern.
 */
#include "profile/saved_data/saved_data_controller.h"

#include "toolkit/inventory/saved_data_controller_io.h"

template class Ovix::MoxaToolkit::Inventory::SavedDataController<SavedData>;
