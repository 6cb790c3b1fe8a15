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
SaveFileWriter::Produced SavedDataController<T>::SerializeSnapshot(std::string& out, std::string& error) {
  std::lock_guard lock(snapshotMutex_);
  if (!snapshot_) {
    error = "no record to serialise";
    return SaveFileWriter::Produced::Failed;
  }
  if (snapshotVersion_ == serializedVersion_) return SaveFileWriter::Produced::Unchanged;
  out = PersitantDataUtils::Serialize(*snapshot_);
  serializedVersion_ = snapshotVersion_;
  return SaveFileWriter::Produced::Text;
}

}  // namespace Ovix::MoxaToolkit::Inventory
