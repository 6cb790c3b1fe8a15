#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class World;
namespace detail {
class PrefsFlush;
}

// The persistent key-value store: one JSON object in the data directory. Changes are
// coalesced and written once, at the end of the frame in which they were made (and at pause,
// focus loss, quit and when the store goes away), so a crash loses at most one frame of them.
// Main thread only.
//
// Keys and strings are arbitrary bytes. Those that are valid UTF-8 are stored as plain JSON,
// as always; an entry whose key or string value is not UTF-8 goes, hex-encoded, to the
// reserved member kEscapedMember, so GetString returns exactly what SetString was given, also
// after a reload.
class PrefsStore {
 public:
  explicit PrefsStore(std::string path);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;
  static std::string DefaultPath(World& w);

  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int v);
  void SetFloat(const std::string& key, float v);
  void SetString(const std::string& key, const std::string& v);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes now, changed or not. False when the write failed or the store is not persistent.
  bool Save();
  // Writes when something changed since the last successful write.
  bool Flush();
  const std::string& path() const { return path_; }
  // False when the file exists but could not be read, or was corrupt and could not be moved
  // aside: the store then lives in memory only and never touches the file.
  bool persistent() const { return persistent_; }
  bool dirty() const { return dirty_; }

  static constexpr size_t kMaxFileBytes = size_t{4} << 20;
  static constexpr int kMaxDepth = 64;
  static constexpr const char* kEscapedMember = "\x01escaped";

 private:
  friend class detail::PrefsFlush;
  void Load();
  void Changed();
  bool Write();
  std::string path_;
  // The parser stays in prefs.cpp: this header is part of every component's includes.
  std::unique_ptr<nlohmann::json> store_;
  nlohmann::json& values_;
  bool persistent_ = true;
  bool dirty_ = false;
  bool changedSinceAttempt_ = false;  // keeps a failing disk from being retried every frame
  bool failing_ = false;              // the last write failed and was logged
  detail::PrefsFlush* flusher_ = nullptr;
};

// Static front on the current world's store.
class Prefs {
 public:
  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static void SetInt(const std::string& key, int v);
  static void SetFloat(const std::string& key, float v);
  static void SetString(const std::string& key, const std::string& v);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
};

}  // namespace eng
