// Any bytes as the saved record's file: loading never crashes, and whatever was kept of it (all,
// some members, or a fresh record) is written back as a file that loads again cleanly, to the
// same record, with nothing left to repair.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/atomic_file.h"
#include "engine/core/core.h"
#include "profile/saved_data/saved_data_controller.h"

namespace fs = std::filesystem;
using Ovix::MoxaToolkit::Inventory::LoadFailure;
using Ovix::MoxaToolkit::Inventory::PersitantDataUtils;

namespace {

struct ScratchDir {
  fs::path path;
  ScratchDir() {
    eng::Debug::SetStderrEnabled(false);  // corrupt inputs are the point; their warnings are noise
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "ds-save-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    path = tmpl;
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScratchDir scratch;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(scratch.path, ec)) fs::remove_all(e.path(), ec);
  const std::string file = (scratch.path / "save.json").string();
  if (!eng::WriteFileAtomic(file, std::string(reinterpret_cast<const char*>(data), size))) std::abort();

  std::string kept;
  {
    eng::World world(eng::WorldConfig{.dataDir = scratch.path.string()});
    auto* c = eng::GameObject::Create("Saved")->AddComponent<SavedDataController>();
    c->dataPath = "save.json";
    kept = PersitantDataUtils::Serialize(c->SavedData());
    if (!c->Flush()) std::abort();
  }
  SavedData again;
  LoadFailure f;
  if (!PersitantDataUtils::LoadFromPath(file, again, &f) || !f.repaired.empty()) std::abort();
  if (PersitantDataUtils::Serialize(again) != kept) std::abort();
  return 0;
}
