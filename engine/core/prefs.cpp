/*
 * Loads a JSON object from disk into memory, serves typed reads and changes on it, and writes the
 * whole object back. Setters change the in-memory object and call Changed, which marks the store
 * dirty and registers it with the current world's PrefsFlush; that system writes at the end of the
 * frame, or on pause, focus loss, quit and its own destruction. Store and system hold raw pointers
 * to each other, so whichever goes first must clear the link. Bytes that JSON cannot hold are
 * hex-encoded in Write and decoded again in Load.
 */
#include "engine/core/prefs.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/core/world_system.h"

namespace eng {

using nlohmann::json;

namespace detail {

// Writes the stores changed during a frame once, after everything else in it.
class PrefsFlush final : public WorldSystem {
 public:
  // A store may outlive the world. With flusher_ cleared, its next change registers it with the
  // system of whatever world is current then.
  ~PrefsFlush() override {
    for (PrefsStore* s : stores_) {
      s->flusher_ = nullptr;
      s->Flush();
    }
  }
  int Order() const override { return 1000; }
  void EndFrame(World&) override {
    for (PrefsStore* s : stores_)
      if (s->dirty_ && s->changedSinceAttempt_) s->Write();
  }
  void ApplicationPause(World&, bool paused) override {
    if (paused) FlushAll();
  }
  void ApplicationFocus(World&, bool focused) override {
    if (!focused) FlushAll();
  }
  void ApplicationQuit(World&) override { FlushAll(); }

  void Watch(PrefsStore& s) {
    stores_.push_back(&s);
    s.flusher_ = this;
  }
  // Called from the store's destructor; without it stores_ would keep a dangling pointer.
  void Forget(PrefsStore& s) {
    stores_.erase(std::remove(stores_.begin(), stores_.end(), &s), stores_.end());
    s.flusher_ = nullptr;
  }

 private:
  // Flush looks at dirty_ alone, so these events retry a failed write even when nothing has
  // changed since, which EndFrame does not.
  void FlushAll() {
    for (PrefsStore* s : stores_) s->Flush();
  }
  std::vector<PrefsStore*> stores_;
};

}  // namespace detail

namespace {

// Same rules as the JSON writer: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    unsigned c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int n;
    // Bounds for the second byte. The lead byte narrows them: E0 and F0 raise the lower one
    // against overlong forms, ED lowers the upper one against surrogates, F4 against values past
    // U+10FFFF.
    unsigned lo = 0x80, hi = 0xBF;
    // Starts at C2 because C0 and C1 could only begin overlong forms.
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    // The lead byte counts in end - p: a three-byte form (n = 2) with 2 bytes left is cut short,
    // since it needs 3.
    if (end - p <= n) return false;
    if (p[1] < lo || p[1] > hi) return false;
    for (int i = 2; i <= n; ++i)
      if (p[i] < 0x80 || p[i] > 0xBF) return false;
    p += n + 1;
  }
  return true;
}

std::string ToHex(const std::string& s) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() * 2);
  for (unsigned char c : s) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Accepts just what ToHex writes: an even number of lower-case digits, so "4a" gives 4 * 16 + 10 =
// 74. On false, out may be partly filled.
bool FromHex(const std::string& hex, std::string& out) {
  if (hex.size() % 2) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    int a = nibble(hex[i]), b = nibble(hex[i + 1]);
    if (a < 0 || b < 0) return false;
    out += static_cast<char>(a * 16 + b);
  }
  return true;
}

// The reserved name is escaped even as an ordinary key, or the next load would take its value for
// the escaped list.
bool NeedsEscape(const std::string& key, const json& v) {
  return key == PrefsStore::kEscapedMember || !IsUtf8(key) ||
         (v.is_string() && !IsUtf8(v.get_ref<const std::string&>()));
}

// The escaped member: [[hex key, value], ...], a string value as {"hex": "..."}.
bool DecodeEscaped(const json& list, json& into) {
  if (!list.is_array()) return false;
  // Gathered apart from the target, so a malformed entry half way leaves it unchanged and Load can
  // put the member back as it was.
  json decoded = json::object();
  for (const json& e : list) {
    if (!e.is_array() || e.size() != 2 || !e[0].is_string()) return false;
    std::string key;
    if (!FromHex(e[0].get_ref<const std::string&>(), key)) return false;
    const json& v = e[1];
    if (v.is_object()) {
      auto hex = v.find("hex");
      std::string bytes;
      if (v.size() != 1 || hex == v.end() || !hex->is_string() || !FromHex(hex->get_ref<const std::string&>(), bytes))
        return false;
      decoded[key] = std::move(bytes);
    } else {
      decoded[key] = v;
    }
  }
  // A decoded entry replaces a plain one with the same key.
  for (auto it = decoded.begin(); it != decoded.end(); ++it) into[it.key()] = std::move(it.value());
  return true;
}

// The parser keeps its own stack, but writing and destroying a deep tree recurse: refuse
// deep nesting before parsing. Returns the byte offset where the limit is passed, or npos.
size_t DepthExceededAt(const std::string& text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Steps over the escaped character, so \" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // With a limit of 64, the 65th bracket open at once is the one reported.
      if (++depth > limit) return i;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return std::string::npos;
}

}  // namespace

// values_ is bound to the object store_ owns, so store_ must be declared first and keep that
// object; Load and DeleteAll assign through values_ instead of replacing the pointer.
PrefsStore::PrefsStore(std::string path)
    : path_(std::move(path)), store_(std::make_unique<json>(json::object())), values_(*store_) {
  Load();
}

// Unlinks first, then writes what is still unsaved, with or without a world.
PrefsStore::~PrefsStore() {
  if (flusher_) flusher_->Forget(*this);
  Flush();
}

void PrefsStore::Load() {
  // Clearing persistent_ makes Write return early from now on, which is what protects the file.
  auto inMemoryOnly = [&](const std::string& why) {
    persistent_ = false;
    Debug::LogError("Preferences " + path_ + " " + why + "; it is left untouched and changes are kept in memory only");
  };
  // Once the bad file is out of the way the store stays persistent, and the next write creates a
  // new file at path_.
  auto setAside = [&](const std::string& why) {
    std::string err;
    std::string kept = SetAsideCorruptFile(path_, &err);
    if (kept.empty()) {
      inMemoryOnly(why + " and could not be moved aside: " + err);
      return;
    }
    Debug::LogWarning("Preferences " + path_ + " " + why + "; kept as " + kept + ", starting with defaults");
  };

  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    // A missing file is a normal first start. Other errors may hide a real file, so the store must
    // not write over it.
    if (errno != ENOENT) inMemoryOnly(std::string("cannot be checked (") + std::strerror(errno) + ")");
    return;
  }
  // An oversized regular file is treated as corrupt and moved aside, while a failed read below
  // leaves the store in memory only.
  if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
    setAside("is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
             " allowed");
    return;
  }
  std::string err;
  auto text = ReadFile(path_, &err, kMaxFileBytes);
  if (!text) {
    inMemoryOnly("cannot be read: " + err);
    return;
  }
  if (size_t at = DepthExceededAt(*text, kMaxDepth); at != std::string::npos) {
    setAside("nest deeper than " + std::to_string(kMaxDepth) + " levels (at byte " + std::to_string(at) + ")");
    return;
  }
  // The false turns parser exceptions off; bad text comes back as a discarded value.
  json parsed = json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    setAside("are not a JSON object");
    return;
  }
  if (auto esc = parsed.find(kEscapedMember); esc != parsed.end()) {
    // Moved out before erase destroys the element. The list then stays whole for the fallback, as
    // decoding only reads it.
    json list = std::move(*esc);
    parsed.erase(kEscapedMember);
    // An old file may hold that key as an ordinary value: keep it as it was.
    if (!DecodeEscaped(list, parsed)) parsed[kEscapedMember] = std::move(list);
  }
  values_ = std::move(parsed);
}

std::string PrefsStore::DefaultPath(World&) { return Application::persistentDataPath() + "/prefs.json"; }

int PrefsStore::GetInt(const std::string& k, int def) const {
  auto it = values_.find(k);
  if (it == values_.end()) return def;
  // Must come before the signed case: the parser stores non-negative numbers as unsigned, and
  // is_number_integer holds for those too. 3000000000 is above 2147483647 and gives def.
  if (it->is_number_unsigned()) {
    auto v = it->get<uint64_t>();
    return v <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v) : def;
  }
  if (it->is_number_integer()) {
    auto v = it->get<int64_t>();
    return (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) ? static_cast<int>(v) : def;
  }
  return def;
}
float PrefsStore::GetFloat(const std::string& k, float def) const {
  auto it = values_.find(k);
  // An integer in the file, such as 3, gives def. SetFloat stores a double, which is written as
  // 3.0 and so reads back as a float.
  return (it != values_.end() && it->is_number_float()) ? it->get<float>() : def;
}
std::string PrefsStore::GetString(const std::string& k, const std::string& def) const {
  auto it = values_.find(k);
  return (it != values_.end() && it->is_string()) ? it->get<std::string>() : def;
}
void PrefsStore::SetInt(const std::string& k, int v) {
  auto it = values_.find(k);
  // The type check is needed because json compares 7.0 equal to 7; without it the key would stay a
  // float, which GetInt does not read.
  if (it != values_.end() && it->is_number_integer() && *it == v) return;
  values_[k] = v;
  Changed();
}
void PrefsStore::SetFloat(const std::string& k, float v) {
  auto it = values_.find(k);
  // Compared in the stored double form: a 0.1 from the file differs from 0.1f widened to double,
  // so it is replaced.
  if (it != values_.end() && it->is_number_float() && it->get<double>() == static_cast<double>(v)) return;
  values_[k] = static_cast<double>(v);
  Changed();
}
void PrefsStore::SetString(const std::string& k, const std::string& v) {
  auto it = values_.find(k);
  if (it != values_.end() && it->is_string()) {
    if (it->get_ref<const std::string&>() == v) return;
    it->get_ref<std::string&>() = v;
  } else {
    values_[k] = v;
  }
  Changed();
}
bool PrefsStore::HasKey(const std::string& k) const { return values_.contains(k); }
void PrefsStore::DeleteKey(const std::string& k) {
  if (values_.erase(k)) Changed();
}
void PrefsStore::DeleteAll() {
  if (values_.empty()) return;
  values_ = json::object();
  Changed();
}

// Registers just once, while flusher_ is null. Without a current world the change waits for Save,
// Flush, the destructor or a later change made under a world.
void PrefsStore::Changed() {
  dirty_ = true;
  changedSinceAttempt_ = true;
  if (!flusher_)
    if (World* w = World::Current()) w->GetOrAddSystem<detail::PrefsFlush>().Watch(*this);
}

bool PrefsStore::Flush() { return dirty_ ? Write() : true; }

bool PrefsStore::Save() { return Write(); }

bool PrefsStore::Write() {
  if (!persistent_) return false;  // said once, when loading
  // Cleared before the attempt, not on success, so a failed write leaves dirty_ set but is not
  // repeated by EndFrame.
  changedSinceAttempt_ = false;
  std::string err;
  bool ok = false;
  // The JSON writer throws on strings that are not UTF-8; the catch turns that into an ordinary
  // failed save.
  try {
    bool escape = false;
    for (auto it = values_.begin(); it != values_.end() && !escape; ++it) escape = NeedsEscape(it.key(), it.value());
    std::string text;
    if (!escape) {
      text = values_.dump(2);
    } else {
      // Built as a separate object so that values_ keeps the raw bytes the getters return.
      json out = json::object();
      json escaped = json::array();
      for (auto it = values_.begin(); it != values_.end(); ++it) {
        if (!NeedsEscape(it.key(), it.value())) {
          out[it.key()] = it.value();
        } else if (it->is_string()) {
          // Key "a" with the single byte ff becomes ["61", {"hex": "ff"}]; the doubled inner
          // braces make the object.
          escaped.push_back(json::array({ToHex(it.key()), {{"hex", ToHex(it->get_ref<const std::string&>())}}}));
        } else {
          escaped.push_back(json::array({ToHex(it.key()), it.value()}));
        }
      }
      out[kEscapedMember] = std::move(escaped);
      text = out.dump(2);
    }
    ok = WriteFileAtomic(path_, text, &err);
  } catch (const json::exception& e) {
    err = e.what();
  }
  if (ok) {
    dirty_ = false;
    failing_ = false;
    return true;
  }
  // Once per run of failures: a full disk must not flood the log every frame.
  if (!failing_) Debug::LogError("Preferences could not be saved to " + path_ + ": " + err);
  failing_ = true;
  return false;
}

// The front keeps no state and asks for the world on each call, so it is not tied to an earlier
// world's store.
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
// Drops the result; a caller that must know whether the write worked uses PrefsStore::Save.
void Prefs::Save() { World::Get().prefs().Save(); }

}  // namespace eng
