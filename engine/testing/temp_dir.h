#pragma once
#include <filesystem>
#include <string>

namespace eng::testing {

// A fresh directory under the system temp dir, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Root of the source tree (DS_SOURCE_DIR from CTest, else the compile-time path).
std::filesystem::path SourceDir();

}  // namespace eng::testing
