#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "toolkit/inventory/save_file_writer.h"

namespace Ovix::MoxaToolkit::Inventory {

struct LoadFailure;

// What every saved-data controller does whatever its record type: the load with its
// fallbacks, and the hand-over of the record to a writer thread once per frame.
//
// A save raises onStoredPlayerDataUpdated at once and marks the record; at the end of the frame
// (SavedDataFlushSystem) the record is copied into a snapshot (assignment into the same
// object: no allocation once its sizes are reached) and the writer thread serialises that
// snapshot and writes it atomically. While the writer is reading the snapshot, the copy waits
// for the next frame instead of blocking. Pause, focus loss, quit and destruction hand over and
// wait until it is on disk.
class SavedDataControllerBase : public eng::Behaviour {
 public:
  // Raised before every write; listeners refresh their displays.
  eng::Event<> onStoredPlayerDataUpdated;
  // The file name in the persistent data directory (a scene setting).
  std::string dataPath = "savedData.json";
  bool needSave = false;

  SavedDataControllerBase();
  ~SavedDataControllerBase() override;

  // Marks the record for saving after the current frame.
  void NeedSave() { needSave = true; }
  // Raises onStoredPlayerDataUpdated, then has the whole record written (at the end of the frame).
  void SaveData();
  // Hands over what is not written yet and waits until it is on disk. True when it is.
  bool Flush();
  // The end of a frame: a marked record is saved, a changed one handed to the writer.
  void OnFrameEnd();

  // Tuning for tests and tools: the shortest time between two writes.
  void SetMinWriteInterval(std::chrono::milliseconds d);
  int64_t fileWrites() const { return writer_ ? writer_->writes() : 0; }

  void Awake() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("dataPath", dataPath);
  }

 protected:
  // Makes the record in memory a fresh initial one.
  virtual void MakeInitialRecord() = 0;
  // Reads the file at fullPath into the record in memory (members it lacks take fresh
  // values); false, leaving the record as it was, when it cannot be used.
  virtual bool LoadRecordFrom(const std::string& fullPath, LoadFailure& failure) = 0;
  // Copies the record into the snapshot; when wait is false and the writer is reading the
  // snapshot, returns false at once.
  virtual bool TakeSnapshot(bool wait) = 0;
  // Writer thread: the snapshot's text, unless that snapshot was serialised already.
  virtual SaveFileWriter::Produced SerializeSnapshot(std::string& out, std::string& error) = 0;
  virtual bool HasRecord() const = 0;

  // Loads the record: the file, else its backup, else a fresh record. An unusable file is
  // moved aside first, so nothing is ever written over it.
  void LoadRecord();
  // Snapshot and hand over now, if anything changed (wait: even while the writer reads the last
  // snapshot). Destructors of subclasses call it while the record is still alive.
  void HandOver(bool wait = true);
  void WaitForWriter();

 private:
  // The record loaded, some of it repaired: say what, keep the file's bytes, write the repair.
  void Repaired(const std::string& path, const LoadFailure& failure);
  SaveFileWriter& Writer();
  void ReportFailures();
  void RegisterForFrameEnd();

  std::unique_ptr<SaveFileWriter> writer_;
  std::chrono::milliseconds minWriteInterval_ = SaveFileWriter::kDefaultMinInterval;
  bool changed_ = false;  // saved since the last hand-over
  bool blocked_ = false;  // an unusable file could not be moved aside: never write over it
  bool registered_ = false;
  bool writeFailing_ = false;  // a write failed and none has succeeded since: said once
};

}  // namespace Ovix::MoxaToolkit::Inventory
