#pragma once
#include <cstdint>
#include <string>

#include "engine/serial/asset.h"

// The build's version, shown in the menus and the debug panel and given to the SDK adapter.
class VersionData : public eng::Asset {
 public:
  int32_t VersionMajor = 0;
  int32_t VersionMinor = 1;
  int32_t VersionBuild = 1;
  int32_t CloudBuildNumber = 0;
  std::string Branch = "local";
  std::string CommitId = "unknown";

  int32_t GetVersionCode() const { return VersionMajor * 1000000 + VersionMinor * 1000 + VersionBuild; }
  std::string GetVersionName() const;      // "major.minor"
  std::string GetVersionLongName() const;  // "major.minor.build"
  std::string GetSourceVersion() const;    // "branch-commit"
  std::string GetFullDebugVersion() const;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("VersionMajor", VersionMajor);
    v("VersionMinor", VersionMinor);
    v("VersionBuild", VersionBuild);
    v("CloudBuildNumber", CloudBuildNumber);
    v("Branch", Branch);
    v("CommitId", CommitId);
  }
};

class VersionUtils {
 public:
  // The record named "Version": a content file of that name when one is shipped (a release
  // pipeline may write it), else the facts of this build (project version, git branch and
  // commit), registered under that name on first use.
  static VersionData* GetVersionData();
  // The facts this binary was built with.
  static void FillFromBuild(VersionData& data);
  // Editing the record is a content-tool operation; the game only says so.
  static void SaveVersionData(const VersionData& data);
};
