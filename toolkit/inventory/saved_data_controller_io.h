#pragma once
// The record I/O of SavedDataController<T>. Include it in the one .cpp that instantiates the
// controller for T (`template class SavedDataController<T>;`).
#include <memory>
#include <string>

#include "toolkit/inventory/persitant_data_utils.h"
#include "toolkit/inventory/saved_data_controller.h"

namespace Ovix::MoxaToolkit::Inventory {

template <class T>
bool SavedDataController<T>::LoadRecordFrom(const std::string& fullPath, LoadFailure& failure) {
  std::unique_ptr<T> d = GetInitialData();
  if (!PersitantDataUtils::LoadFromPath(fullPath, *d, &failure)) return false;
  SetSavedData(std::move(d));
  return true;
}

template <class T>
std::string SavedDataController<T>::SerializeRecord() {
  return PersitantDataUtils::Serialize(*savedData);
}

}  // namespace Ovix::MoxaToolkit::Inventory
