#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "toolkit/inventory/saved_data_controller_base.h"

namespace Ovix::MoxaToolkit::Inventory {

// Owns the saved record of type T. Users reach it through SavedData() each time and never keep
// it: ResetData replaces the object.
template <class T>
class SavedDataController : public SavedDataControllerBase {
 public:
  ~SavedDataController() override {
    // Here, while the record still exists: what changed this frame reaches the disk.
    HandOver();
    WaitForWriter();
  }

  // The record in memory, loaded on first use.
  T& SavedData() {
    if (!savedData) LoadData();
    return *savedData;
  }

  // Replaces the record with a new initial record and writes it.
  void ResetData() {
    SetSavedData(GetInitialData());
    SaveData();
  }

 protected:
  // Completes a new record.
  virtual void FillInitialData(T& initialData) = 0;

  std::unique_ptr<T> savedData;

 private:
  void SetSavedData(std::unique_ptr<T> data) { savedData = std::move(data); }
  T& LoadData() {
    LoadRecord();
    return *savedData;
  }
  std::unique_ptr<T> GetInitialData() {
    auto d = std::make_unique<T>();
    FillInitialData(*d);
    return d;
  }

  void MakeInitialRecord() override { SetSavedData(GetInitialData()); }
  // Reading and writing the record (saved_data_controller_io.h): instantiated once, by the
  // module that owns T, so users of the controller do not compile the JSON traits.
  bool LoadRecordFrom(const std::string& fullPath, LoadFailure& failure) override;
  bool TakeSnapshot(bool wait) override {
    std::unique_lock lock(snapshotMutex_, std::defer_lock);
    if (wait)
      lock.lock();
    else if (!lock.try_lock())
      return false;
    if (snapshot_)
      *snapshot_ = *savedData;
    else
      snapshot_ = std::make_unique<T>(*savedData);
    ++snapshotVersion_;
    return true;
  }
  SaveFileWriter::Produced SerializeSnapshot(std::string& out, std::string& error) override;
  bool HasRecord() const override { return savedData != nullptr; }

  std::mutex snapshotMutex_;        // the writer thread reads snapshot_ under it
  std::unique_ptr<T> snapshot_;     // the record as last handed over
  uint64_t snapshotVersion_ = 0;    // counts the snapshots taken
  uint64_t serializedVersion_ = 0;  // the last one the writer serialised
};

}  // namespace Ovix::MoxaToolkit::Inventory
