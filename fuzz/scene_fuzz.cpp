// Scene loading over a real template directory: roots, instances, cross-root references; the
// roots become live (their callbacks run) and one frame is ticked.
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
  if (eng::LoadSceneFromText(text, "fuzz-scene.json") > 0) {
    for (auto& root : w.scene().roots()) eng::WriteTree(*root);
    w.Tick(1.0f / 60);
  }
  return 0;
}
