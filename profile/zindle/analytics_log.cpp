#include "profile/zindle/analytics_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/debug.h"

namespace fs = std::filesystem;

AnalyticsLog::AnalyticsLog(std::string directory, uintmax_t maxBytes)
    : path_((fs::path(directory) / "analytics.jsonl").string()),
      rotatedPath_((fs::path(directory) / "analytics.1.jsonl").string()),
      maxBytes_(maxBytes) {}

bool AnalyticsLog::Fail(const std::string& what) {
  if (!failing_) eng::Debug::LogError(what);
  failing_ = true;
  return false;
}

bool AnalyticsLog::Append(std::string_view line) {
  std::error_code ec;
  const uintmax_t size = fs::exists(path_, ec) ? fs::file_size(path_, ec) : 0;
  if (!ec && size > 0 && size + line.size() + 1 > maxBytes_) {
    fs::rename(path_, rotatedPath_, ec);
    if (ec) return Fail("Cannot rotate " + path_ + " to " + rotatedPath_ + ": " + ec.message());
  }
  std::FILE* f = std::fopen(path_.c_str(), "ab");
  if (!f) return Fail("Cannot open " + path_ + ": " + std::strerror(errno));
  const bool written = std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputc('\n', f) != EOF;
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) return Fail("Cannot write to " + path_);
  failing_ = false;
  return true;
}
