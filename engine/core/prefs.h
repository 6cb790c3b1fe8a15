#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class World;

// The persistent key-value store: one JSON object in the data directory, rewritten
// atomically on every change (settings are few and must never be lost).
class PrefsStore {
 public:
  explicit PrefsStore(std::string path);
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
  bool Save();
  const std::string& path() const { return path_; }

 private:
  void Changed();
  std::string path_;
  nlohmann::json values_ = nlohmann::json::object();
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
