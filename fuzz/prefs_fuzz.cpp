// Any bytes as a prefs file, and as a key and a value: loading never crashes, a store that
// loaded can always save, and what was set reads back exactly after a reload.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"
#include "engine/core/prefs.h"

namespace fs = std::filesystem;

namespace {

struct ScratchDir {
  fs::path path;
  ScratchDir() {
    eng::Debug::SetStderrEnabled(false);  // corrupt inputs are the point; their warnings are noise
    // Memory-backed when there is one: every case writes and fsyncs real files.
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "ds-prefs-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    path = tmpl;
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

const fs::path& Dir() {
  static const ScratchDir dir;
  return dir.path;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = Dir() / "case";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  const std::string path = (dir / "prefs.json").string();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Check(eng::WriteFileAtomic(path, bytes));

  const std::string key = bytes.substr(0, size / 2);
  const std::string value = bytes.substr(size / 2);
  const std::string countKey = value + "#n";
  const bool countToo = countKey != key;
  {
    eng::PrefsStore s(path);
    Check(s.persistent());  // a readable file loads or is set aside; either way the store can write
    s.SetString(key, value);
    if (countToo) s.SetInt(countKey, static_cast<int>(size));
    Check(s.GetString(key) == value);
    Check(s.Save());
  }
  eng::PrefsStore back(path);
  Check(back.persistent());
  Check(back.GetString(key) == value);
  Check(!countToo || back.GetInt(countKey, -1) == static_cast<int>(size));
  return 0;
}
