// The input becomes a template file, templates/fuzzed.json, in a private copy of the fuzz
// template directory where other templates include it: the resource store's path (reading,
// parsing, caching, cycles through the fuzzed file) instead of the in-memory entry point.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/serial/resources.h"
#include "fuzz/fuzz_components.h"

namespace {
std::string g_content;  // the private copy, made once per process

void RemoveCopy() {
  std::error_code ec;
  std::filesystem::remove_all(g_content, ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::RegisterFuzzTypes();
  eng::Debug::SetStderrEnabled(false);
  std::string dir = (std::filesystem::temp_directory_path() / "ds-template-fuzz-XXXXXX").string();
  if (!mkdtemp(dir.data())) std::abort();
  g_content = dir;
  std::filesystem::copy(DS_FUZZ_DIR "/content", g_content, std::filesystem::copy_options::recursive);
  std::atexit(RemoveCopy);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(g_content + "/templates/fuzzed.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  eng::World w(eng::WorldConfig{.contentDir = g_content});
  eng::Resources::LoadTemplate("templates/uses_fuzzed");
  eng::Resources::LoadObject("templates/fuzzed");
  if (eng::GameObject* g = eng::Resources::LoadTemplate("templates/fuzzed"))
    if (eng::GameObject* copy = eng::Instantiate(*g)) w.DestroyImmediate(copy);
  return 0;
}
