/*
 * Gives tests a randomly named temporary directory and the root of the source tree.
 */
#include "engine/testing/temp_dir.h"

#include <cstdlib>
#include <random>
#include <system_error>

namespace eng::testing {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("downslide-test-" + std::to_string(rd()));
    std::error_code ec;
    // False when the directory already exists, so a name in use leads to another random one.
    if (std::filesystem::create_directory(path_, ec)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path SourceDir() {
  if (const char* dir = std::getenv("DS_SOURCE_DIR")) return dir;
  return DS_SOURCE_DIR_DEFAULT;
}

}  // namespace eng::testing
