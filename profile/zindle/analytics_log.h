#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Appends one line per call to <dir>/analytics.jsonl. Before a line would take the file past
// maxBytes, the file becomes analytics.1.jsonl (replacing the older one) and a new one starts,
// so the log keeps between one and two limits of recent history.
class AnalyticsLog {
 public:
  static constexpr uintmax_t kMaxBytes = 1024 * 1024;

  explicit AnalyticsLog(std::string directory, uintmax_t maxBytes = kMaxBytes);

  // False (with one error logged per run of failures) when the line could not be written.
  bool Append(std::string_view line);
  const std::string& path() const { return path_; }
  const std::string& rotatedPath() const { return rotatedPath_; }

 private:
  bool Fail(const std::string& what);
  std::string path_;
  std::string rotatedPath_;
  uintmax_t maxBytes_;
  bool failing_ = false;
};
