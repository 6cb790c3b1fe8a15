/*
 * Supplies one version record per world and formats its fields as text. The lookup tries the
 * world's slot, then a content file, then the constants compiled into the binary, and remembers
 * what it found. The longer names are built from the shorter ones, so a change to GetVersionName
 * shows in them too.
 */
#include "app/controller/version_data.h"

#include <filesystem>
#include <memory>

#include "app/controller/build_version_info.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/resources.h"

std::string VersionData::GetVersionName() const {
  return std::to_string(VersionMajor) + "." + std::to_string(VersionMinor);
}

std::string VersionData::GetVersionLongName() const { return GetVersionName() + "." + std::to_string(VersionBuild); }

std::string VersionData::GetSourceVersion() const { return Branch + "-" + CommitId; }

// With the field defaults this gives "0.1.1-0-local-unknown".
std::string VersionData::GetFullDebugVersion() const {
  return GetVersionLongName() + "-" + std::to_string(CloudBuildNumber) + "-" + Branch + "-" + CommitId;
}

// CloudBuildNumber is not touched: a fresh record keeps 0.
void VersionUtils::FillFromBuild(VersionData& data) {
  data.VersionMajor = DS_VERSION_MAJOR;
  data.VersionMinor = DS_VERSION_MINOR;
  data.VersionBuild = DS_VERSION_BUILD;
  data.Branch = DS_VERSION_BRANCH;
  data.CommitId = DS_VERSION_COMMIT;
}

namespace {

// The world's record once found or made.
struct VersionSlot {
  eng::ObjectRef<VersionData> data;
};

}  // namespace

VersionData* VersionUtils::GetVersionData() {
  static const char* const kName = "Version";
  VersionSlot& slot = eng::World::Get().Service<VersionSlot>();
  if (VersionData* known = slot.data.get()) return known;
  // A missing file is the normal case, not an error to log: look before loading.
  std::error_code ec;
  // With the error code passed in, a file system error counts as "not there" instead of throwing.
  if (std::filesystem::exists(eng::Resources::Store().FilePathFor(kName), ec)) {
    if (VersionData* shipped = eng::Resources::Load<VersionData>(kName)) {
      slot.data = shipped;
      return shipped;
    }
  }
  auto built = eng::AssetRegistry::Create<VersionData>();
  FillFromBuild(*built);
  // The slot must be set before the move below, which leaves `built` empty.
  slot.data = built.get();
  eng::Resources::Add(kName, std::move(built));
  return slot.data.get();
}

void VersionUtils::SaveVersionData(const VersionData&) {
  eng::Debug::LogError("SaveVersionData should be called only in editor (nothing done outside editor)");
}
