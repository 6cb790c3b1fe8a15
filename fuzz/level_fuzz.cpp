// A level built from mutated track content: the input's first byte picks the file it replaces
// (the progression, or one of the section templates) in a private copy of the shipped content,
// its second byte the level index, the rest is the file. Whatever the file holds, loading it and
// building the level never crashes, never hangs, and leaves no non-finite position in the track.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/serial/resources.h"
#include "race/level/standalone_level.h"

namespace fs = std::filesystem;

namespace {

std::string g_content;             // the private copy, made once per process
std::vector<std::string> g_files;  // what the first byte picks from, relative to the copy

void RemoveCopy() {
  std::error_code ec;
  fs::remove_all(g_content, ec);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const char* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
}

bool Finite(const eng::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckFinite(const eng::Transform& t) {
  if (!Finite(t.position())) std::abort();
  for (int i = 0; i < t.childCount(); ++i) CheckFinite(*t.GetChild(i));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Debug::SetStderrEnabled(false);
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string dir = (base / "ds-level-fuzz-XXXXXX").string();
  if (!mkdtemp(dir.data())) std::abort();
  g_content = dir;
  fs::copy(DS_CONTENT_DIR, g_content, fs::copy_options::recursive);
  std::atexit(RemoveCopy);
  g_files.push_back("track/progression.json");
  std::vector<std::string> sections;
  for (const auto& e : fs::directory_iterator(g_content + "/track/sections"))
    if (e.path().extension() == ".json") sections.push_back("track/sections/" + e.path().filename().string());
  std::sort(sections.begin(), sections.end());
  g_files.insert(g_files.end(), sections.begin(), sections.end());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string file = g_content + "/" + g_files[data[0] % g_files.size()];
  const int64_t levelIdx = data[1] % 8;
  const std::string original = ReadAll(file);
  WriteAll(file, reinterpret_cast<const char*>(data + 2), size - 2);
  {
    eng::World w(eng::WorldConfig{.contentDir = g_content, .headless = true, .seed = 1});
    StandaloneLevel level;
    if (level.ok()) {
      level.Build(levelIdx, 1);
      CheckFinite(level.builder().transform());
      CheckFinite(level.dynamicCont());
      level.Reset();
    }
  }
  WriteAll(file, original.data(), original.size());
  return 0;
}
