#pragma once
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/serial/json_io.h"

namespace Ovix::MoxaToolkit::Inventory {

// Why a saved file could not be used.
struct LoadFailure {
  bool exists = false;  // false: there is simply no file
  std::string error;    // what went wrong, with the path
  bool read = false;    // the whole file was read into bytes
  std::string bytes;    // kept for setting the file aside
};

// File operations for saved records, over the engine's record serialiser. Records are written
// compact, members in field order; the previous good file is kept beside it as "<name>.bak".
class PersitantDataUtils {
 public:
  // Persistent data directory + "/" + subPath.
  static std::string GetFullPersitantPath(const std::string& subPath);

  // Reads and parses <data dir>/subPath into obj, whose current values stand for members the
  // file lacks. False (obj reset) when there is no file or it cannot be used (logged as an
  // error); failure says why.
  template <class T>
  static bool LoadData(const std::string& subPath, T& obj, LoadFailure* failure = nullptr) {
    return LoadFromPath(GetFullPersitantPath(subPath), obj, failure);
  }
  template <class T>
  static bool LoadFromPath(const std::string& fullPath, T& obj, LoadFailure* failure = nullptr) {
    LoadFailure local;
    LoadFailure& f = failure ? *failure : local;
    eng::Json json;
    bool ok = ReadJson(fullPath, json, f);
    if (ok) {
      RecordReader reader(fullPath);
      eng::JsonIO<T>::Read(obj, json, reader);
      ok = reader.Finish(f);
    }
    if (!ok) {
      obj = T{};
      if (f.exists) LogReadFailure(f);
    }
    return ok;
  }

  // Serialises obj and replaces the file at once (atomically, keeping the backup). Logs and
  // returns false on failure; the old file is then untouched.
  template <class T>
  static bool SaveData(const std::string& subPath, const T& obj) {
    const std::string path = GetFullPersitantPath(subPath);
    std::string error;
    if (WriteText(path, Serialize(obj), &error)) return true;
    LogWriteFailure(path, error);
    return false;
  }

  // Deletes the file at the full path if it exists.
  static void RemoveData(const std::string& subPath);

  // The file's exact text: compact, fields in order; invalid UTF-8 in a string is replaced
  // rather than failing the save.
  template <class T>
  static std::string Serialize(const T& obj) {
    return eng::ToJson(obj).dump(-1, ' ', false, eng::Json::error_handler_t::replace);
  }

  // Keeps the current file as "<path>.bak" (a hard link: no copy, no window without a file),
  // then writes text atomically over path. Any thread.
  static bool WriteText(const std::string& path, const std::string& text, std::string* error);
  static std::string BackupPath(const std::string& path) { return path + ".bak"; }
  // Moves an unusable file to "<path>.corrupt-N", never over an existing one. When it cannot
  // be moved, the bytes that were read (if any) are copied there instead. Empty when neither
  // worked: the file is then still in place.
  static std::string SetAside(const std::string& path, const std::string* bytesRead);
  static void LogWriteFailure(const std::string& path, const std::string& error);
  static void LogReadFailure(const LoadFailure& f);

 private:
  // Collects read errors; members this build does not know are only warned about (a newer
  // build may have written them).
  class RecordReader : public eng::SerialReader {
   public:
    explicit RecordReader(std::string path) : path_(std::move(path)) {}
    void Error(const std::string& what) override;
    void Reference(const std::string& path, const std::function<bool(eng::Object*)>& assignNow) override;
    bool Finish(LoadFailure& f);

   private:
    std::string path_;
    std::vector<std::string> errors_;
  };
  static bool ReadJson(const std::string& path, eng::Json& out, LoadFailure& f);
};

}  // namespace Ovix::MoxaToolkit::Inventory
