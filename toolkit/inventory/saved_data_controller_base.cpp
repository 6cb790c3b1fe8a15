/*
 * Drives when a saved record is loaded, handed to the writer and reported on, while the derived
 * class supplies the record itself. SaveData only marks the record as changed; HandOver, at the
 * end of the frame or in a flush, takes a snapshot and wakes the writer, so several saves in one
 * frame cost one snapshot. Loading tries the main file, then the backup, then a new initial
 * record. blocked_ stops later hand-overs when an unusable file could not be moved away.
 */
#include "toolkit/inventory/saved_data_controller_base.h"

#include <exception>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "toolkit/inventory/persitant_data_utils.h"
#include "toolkit/inventory/saved_data_flush_system.h"

namespace Ovix::MoxaToolkit::Inventory {

SavedDataControllerBase::SavedDataControllerBase() = default;
SavedDataControllerBase::~SavedDataControllerBase() = default;

void SavedDataControllerBase::Awake() { RegisterForFrameEnd(); }

void SavedDataControllerBase::OnDestroy() { Flush(); }

void SavedDataControllerBase::RegisterForFrameEnd() {
  // Registers once. Without a current world the flag stays false, and the next SaveData tries
  // again.
  if (registered_) return;
  if (eng::World* w = eng::World::Current()) {
    w->GetOrAddSystem<SavedDataFlushSystem>().Add(this);
    registered_ = true;
  }
}

void SavedDataControllerBase::SetMinWriteInterval(std::chrono::milliseconds d) {
  // Kept for a writer that is created later; an existing one is told directly.
  minWriteInterval_ = d;
  if (writer_) writer_->set_minInterval(d);
}

SaveFileWriter& SavedDataControllerBase::Writer() {
  if (!writer_) {
    writer_ = std::make_unique<SaveFileWriter>(PersitantDataUtils::GetFullPersitantPath(dataPath), minWriteInterval_);
    // Runs on the writer thread and calls into the derived class, so the derived destructor has to
    // wait for the writer while its members still exist.
    writer_->SetProducer([this](std::string& out, std::string& error) { return SerializeSnapshot(out, error); });
  }
  return *writer_;
}

void SavedDataControllerBase::SaveData() {
  try {
    // Listeners run before the snapshot is taken, so changes they make to the record are saved
    // too. An exception from one must not prevent the save.
    onStoredPlayerDataUpdated.Invoke();
  } catch (const std::exception& e) {
    eng::Debug::LogException(std::string("onStoredPlayerDataUpdated: ") + e.what(), this);
  } catch (...) {
    eng::Debug::LogException("onStoredPlayerDataUpdated: unknown error", this);
  }
  if (!HasRecord()) LoadRecord();
  changed_ = true;
  RegisterForFrameEnd();
}

void SavedDataControllerBase::HandOver(bool wait) {
  if (!changed_ || !HasRecord()) return;
  // The change stays in memory; clearing the flag saves repeating this at each frame end.
  if (blocked_) {
    changed_ = false;
    return;
  }
  SaveFileWriter& writer = Writer();
  if (!TakeSnapshot(wait)) return;  // still changed: the next frame tries again
  changed_ = false;
  // Comes after the snapshot, so the producer finds the new version when the writer wakes.
  writer.PostProduced();
}

void SavedDataControllerBase::ReportFailures() {
  if (!writer_) return;
  // One line per run of failures: a full disk must not flood the log at every save.
  if (writer_->HasFailures()) {
    auto failures = writer_->TakeFailures();
    // If two failures arrived since the last call, the first is logged and the other dropped;
    // later ones stay silent until a write succeeds.
    if (!writeFailing_ && !failures.empty()) PersitantDataUtils::LogWriteFailure(writer_->path(), failures.front());
    writeFailing_ = true;
  }
  if (writeFailing_ && writer_->lastWriteOk()) {
    writeFailing_ = false;
    eng::Debug::Log("Saving data to " + writer_->path() + " works again");
  }
}

void SavedDataControllerBase::OnFrameEnd() {
  if (needSave) {
    // Cleared before the call, so a request made by a listener during SaveData is kept for the
    // next frame.
    needSave = false;
    SaveData();
  }
  // Does not wait for the snapshot lock, so a writer busy serialising cannot hold up the frame.
  HandOver(false);
  ReportFailures();
}

void SavedDataControllerBase::WaitForWriter() {
  if (writer_) writer_->Flush();
  ReportFailures();
}

bool SavedDataControllerBase::Flush() {
  if (needSave) {
    needSave = false;
    SaveData();
  }
  HandOver();
  // Without a writer nothing was ever handed over, which counts as success. A blocked record gives
  // false, since its changes do not reach the disk.
  const bool ok = !blocked_ && (!writer_ || writer_->Flush());
  ReportFailures();
  return ok;
}

void SavedDataControllerBase::Repaired(const std::string& path, const LoadFailure& f) {
  for (const auto& line : f.repaired) eng::Debug::LogWarning("Saved data " + path + ": " + line, this);
  // The copy is made before the save below, which would replace the file with the repaired record.
  const std::string kept = PersitantDataUtils::KeepCopy(path, f.bytes);
  if (kept.empty())
    eng::Debug::LogError("The saved data as it was could not be copied aside from " + path, this);
  else
    eng::Debug::LogWarning("The saved data as it was is kept as " + kept, this);
  // The repaired record replaces the file once the writer gets to it.
  SaveData();
  HandOver();
}

void SavedDataControllerBase::LoadRecord() {
  const std::string path = PersitantDataUtils::GetFullPersitantPath(dataPath);
  LoadFailure main;
  if (LoadRecordFrom(path, main)) {
    if (!main.repaired.empty()) Repaired(path, main);
    return;
  }

  const std::string bak = PersitantDataUtils::BackupPath(path);
  LoadFailure backup;
  // Read before anything is saved, because a save replaces the backup with the current main file.
  // It is tried even when the main file is missing.
  const bool fromBackup = LoadRecordFrom(bak, backup);

  if (main.exists) {
    // Bytes are passed on only if the whole file was read; one above the size limit can only be
    // moved by a link.
    const std::string kept = PersitantDataUtils::SetAside(path, main.read ? &main.bytes : nullptr);
    if (kept.empty()) {
      blocked_ = true;
      eng::Debug::LogError("Saved data " + path +
                               " could not be moved aside; it is left as it is and nothing is saved over it "
                               "until the game restarts",
                           this);
    } else {
      eng::Debug::LogWarning("Unreadable saved data kept as " + kept, this);
    }
  }
  if (fromBackup) {
    eng::Debug::LogWarning("Saved data loaded from the backup " + bak + " instead of " + path, this);
    if (!backup.repaired.empty()) Repaired(bak, backup);
  } else {
    if (backup.exists) {
      // Keep it too: the next saves rotate the backup.
      const std::string kept = PersitantDataUtils::SetAside(bak, backup.read ? &backup.bytes : nullptr);
      if (!kept.empty()) eng::Debug::LogWarning("Unreadable saved data backup kept as " + kept, this);
    }
    // Reached only when neither file could be loaded, so an initial record never takes the place
    // of a usable backup.
    MakeInitialRecord();
  }
  // A readable file exists again as soon as the writer gets to it.
  SaveData();
  HandOver();
}

}  // namespace Ovix::MoxaToolkit::Inventory
