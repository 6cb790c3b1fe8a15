#pragma once
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/reflect.h"
#include "engine/serial/json_io.h"

namespace Ovix::MoxaToolkit::Inventory {

// Why a saved file could not be used.
struct LoadFailure {
  bool exists = false;  // false: there is simply no file
  std::string error;    // what went wrong, with the path
  bool read = false;    // the whole file was read into bytes
  std::string bytes;    // kept for setting the file aside
  // A record was loaded, but these members (or inventory entries) were unusable and took their
  // fresh values, or these values were brought back into their domain: one line each.
  std::vector<std::string> repaired;
};

// Records that know the domain of their values may define Sanitize(notes): bring every value
// back into it, with one line per change. Run after every load.
template <class T>
concept SanitizableRecord = requires(T& t, std::vector<std::string>& notes) {
  t.Sanitize(notes);
};

// Stored as the two parallel lists of a SerializableDictionary.
template <class F>
concept PairListRecord = requires(F& f) {
  f.keys;
  f.values;
  f.OnAfterDeserialize();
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
  // Member by member: a member of the wrong type or out of range (an inventory: an entry) keeps
  // obj's value and is listed in failure->repaired; the rest of the record still loads. Only a
  // file that is missing, unreadable, too big, not JSON or not an object fails as a whole.
  template <class T>
  static bool LoadFromPath(const std::string& fullPath, T& obj, LoadFailure* failure = nullptr) {
    LoadFailure local;
    LoadFailure& f = failure ? *failure : local;
    eng::Json json;
    if (!ReadJson(fullPath, json, f)) {
      obj = T{};
      if (f.exists) LogReadFailure(f);
      return false;
    }
    MemberLoader loader{json, fullPath, f.repaired, {}};
    obj.Reflect(loader);
    for (auto it = json.begin(); it != json.end(); ++it)
      if (std::find(loader.names.begin(), loader.names.end(), it.key()) == loader.names.end())
        eng::Debug::LogWarning(fullPath + ": unknown field \"" + it.key() + "\" ignored");
    if constexpr (eng::HasSerializationHooks<T>) {
      try {
        obj.OnAfterDeserialize();
      } catch (const std::exception& e) {
        f.repaired.push_back(std::string(e.what()) + " (the record is read as it is)");
      }
    }
    if constexpr (SanitizableRecord<T>) obj.Sanitize(f.repaired);
    return true;
  }

  // Saved files above this size are set aside unread: far above any real record, and a huge
  // file would stall the start-up and hold its size in memory.
  static constexpr size_t kMaxFileBytes = 1024 * 1024;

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
  // Writes bytes to a new "<path>.corrupt-N", never over an existing one; path stays. Empty on
  // failure.
  static std::string KeepCopy(const std::string& path, const std::string& bytes);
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
    const std::vector<std::string>& errors() const { return errors_; }

   private:
    std::string path_;
    std::vector<std::string> errors_;
  };
  static bool ReadJson(const std::string& path, eng::Json& out, LoadFailure& f);

  // Reads one member of a record at a time (the record's Reflect calls it per member).
  struct MemberLoader {
    const eng::Json& json;
    const std::string& path;
    std::vector<std::string>& repaired;
    std::vector<std::string> names;

    template <class F>
    void operator()(const char* name, F& field) {
      names.emplace_back(name);
      auto it = json.find(name);
      if (it == json.end()) return;  // an older file: the member keeps its fresh value
      F fresh = field;
      RecordReader reader(path);
      eng::SerialReader::Scope scope(reader, name);
      if constexpr (PairListRecord<F>) {
        eng::Json kept = DropBadPairs<F>(*it, reader);
        eng::JsonIO<F>::Read(field, kept, reader);
      } else {
        eng::JsonIO<F>::Read(field, *it, reader);
      }
      if (reader.errors().empty()) return;
      field = std::move(fresh);
      repaired.push_back(JoinErrors(reader.errors()) + " (it takes its fresh value)");
    }

    // The entries of two parallel lists whose key or value cannot be read are dropped one by
    // one (and listed), so one bad entry costs only itself.
    template <class F>
    eng::Json DropBadPairs(const eng::Json& j, RecordReader& reader) {
      if (!j.is_object() || !j.contains("keys") || !j.contains("values")) return j;
      const eng::Json& keys = j["keys"];
      const eng::Json& values = j["values"];
      if (!keys.is_array() || !values.is_array() || keys.size() != values.size()) return j;
      eng::Json out = j;
      out["keys"] = eng::Json::array();
      out["values"] = eng::Json::array();
      for (size_t i = 0; i < keys.size(); ++i) {
        RecordReader entry(path);
        eng::SerialReader::Scope s0(entry, reader.segments().back());
        typename decltype(std::declval<F&>().keys)::value_type k{};
        typename decltype(std::declval<F&>().values)::value_type v{};
        {
          eng::SerialReader::Scope s1(entry, "keys");
          eng::SerialReader::Scope s2(entry, std::to_string(i));
          eng::JsonIO<decltype(k)>::Read(k, keys[i], entry);
        }
        {
          eng::SerialReader::Scope s1(entry, "values");
          eng::SerialReader::Scope s2(entry, std::to_string(i));
          eng::JsonIO<decltype(v)>::Read(v, values[i], entry);
        }
        if (entry.errors().empty()) {
          out["keys"].push_back(keys[i]);
          out["values"].push_back(values[i]);
        } else {
          repaired.push_back(JoinErrors(entry.errors()) + " (the entry is dropped)");
        }
      }
      return out;
    }
  };
  static std::string JoinErrors(const std::vector<std::string>& errors);
};

}  // namespace Ovix::MoxaToolkit::Inventory
