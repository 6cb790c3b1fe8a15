#include "engine/core/prefs.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace eng {

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return;
  std::string err;
  auto text = ReadFile(path_, &err);
  if (!text) {
    Debug::LogWarning("Preferences " + path_ + " could not be read (" + err + "); starting with defaults");
    return;
  }
  auto parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    std::string kept = SetAsideCorruptFile(path_);
    Debug::LogWarning("Preferences " + path_ + " are not a JSON object; kept as " +
                      (kept.empty() ? std::string("(could not move)") : kept) + ", starting with defaults");
    return;
  }
  values_ = std::move(parsed);
}

std::string PrefsStore::DefaultPath(World&) { return Application::persistentDataPath() + "/prefs.json"; }

int PrefsStore::GetInt(const std::string& k, int def) const {
  auto it = values_.find(k);
  return (it != values_.end() && it->is_number_integer()) ? it->get<int>() : def;
}
float PrefsStore::GetFloat(const std::string& k, float def) const {
  auto it = values_.find(k);
  return (it != values_.end() && it->is_number_float()) ? it->get<float>() : def;
}
std::string PrefsStore::GetString(const std::string& k, const std::string& def) const {
  auto it = values_.find(k);
  return (it != values_.end() && it->is_string()) ? it->get<std::string>() : def;
}
void PrefsStore::SetInt(const std::string& k, int v) {
  values_[k] = v;
  Changed();
}
void PrefsStore::SetFloat(const std::string& k, float v) {
  values_[k] = static_cast<double>(v);
  Changed();
}
void PrefsStore::SetString(const std::string& k, const std::string& v) {
  values_[k] = v;
  Changed();
}
bool PrefsStore::HasKey(const std::string& k) const { return values_.contains(k); }
void PrefsStore::DeleteKey(const std::string& k) {
  if (values_.erase(k)) Changed();
}
void PrefsStore::DeleteAll() {
  values_ = nlohmann::json::object();
  Changed();
}
void PrefsStore::Changed() { Save(); }

bool PrefsStore::Save() {
  std::string err;
  if (WriteFileAtomic(path_, values_.dump(2), &err)) return true;
  Debug::LogError("Preferences could not be saved: " + err);
  return false;
}

int Prefs::GetInt(const std::string& k, int d) { return World::Get().prefs().GetInt(k, d); }
float Prefs::GetFloat(const std::string& k, float d) { return World::Get().prefs().GetFloat(k, d); }
std::string Prefs::GetString(const std::string& k, const std::string& d) {
  return World::Get().prefs().GetString(k, d);
}
void Prefs::SetInt(const std::string& k, int v) { World::Get().prefs().SetInt(k, v); }
void Prefs::SetFloat(const std::string& k, float v) { World::Get().prefs().SetFloat(k, v); }
void Prefs::SetString(const std::string& k, const std::string& v) { World::Get().prefs().SetString(k, v); }
bool Prefs::HasKey(const std::string& k) { return World::Get().prefs().HasKey(k); }
void Prefs::DeleteKey(const std::string& k) { World::Get().prefs().DeleteKey(k); }
void Prefs::DeleteAll() { World::Get().prefs().DeleteAll(); }
void Prefs::Save() { World::Get().prefs().Save(); }

}  // namespace eng
