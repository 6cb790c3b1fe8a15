// The template loader's entry point over a real template directory: whatever the bytes, it
// reports and returns. Each input gets a fresh world, so no cache carries over between inputs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/serial/tree_io.h"
#include "fuzz/fuzz_components.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::RegisterFuzzTypes();
  eng::Debug::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::World w(eng::WorldConfig{.contentDir = DS_FUZZ_DIR "/content"});
  std::string text(reinterpret_cast<const char*>(data), size);
  if (eng::GameObject* g = eng::ReadTreeFromText(text, "fuzz.json")) {
    eng::Json written = eng::WriteTree(*g);
    if (eng::GameObject* back = eng::ReadTreeFromText(written.dump(), "written.json")) w.DestroyImmediate(back);
    if (eng::GameObject* copy = eng::Instantiate(*g)) w.DestroyImmediate(copy);
    w.DestroyImmediate(g);
  }
  return 0;
}
