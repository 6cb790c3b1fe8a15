#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/debug.h"

namespace Ovix::MoxaToolkit {

// One captured log line.
struct LogRecord {
  eng::LogType type = eng::LogType::Log;
  std::string logString;
  std::string stackTrace;
};

// Which log types a view shows, indexed by eng::LogType.
using LogTypeFilter = std::array<bool, 5>;
inline constexpr LogTypeFilter kAllLogTypes{true, true, true, true, true};

// The newest `capacity` log lines, oldest first. A push into a full ring overwrites the oldest
// slot in place (its strings keep their capacity), so a log of millions of lines costs the same
// per line as the first hundred and memory stays bounded. Not thread-safe: the owner locks.
class LogRing {
 public:
  explicit LogRing(size_t capacity = 150);

  void Push(eng::LogType type, std::string_view text, std::string_view stackTrace = {});
  void Clear();
  // Keeps the newest entries that fit; a capacity of 0 is taken as 1.
  void SetCapacity(size_t capacity);

  size_t size() const { return count_; }
  size_t capacity() const { return slots_.size(); }
  // i = 0 is the oldest entry.
  const LogRecord& at(size_t i) const { return slots_[(head_ + i) % slots_.size()]; }

 private:
  std::vector<LogRecord> slots_;
  size_t head_ = 0;  // the oldest entry's slot
  size_t count_ = 0;
};

const char* LogTypeName(eng::LogType type);

// Appends the entries to `out` (cleared first), oldest first, each as "[Type] : text" on its own
// line: with `colour`, errors, asserts and exceptions in red and warnings in orange (rich-text
// tags); the stack trace on the next line for exceptions, or for every entry with `fullStack`.
// Only the types `show` lets through, and of those only the newest `maxEntries` (0: all).
void WriteLogs(const LogRing& ring, std::string& out, const LogTypeFilter& show, bool colour, bool fullStack,
               size_t maxEntries = 0);

}  // namespace Ovix::MoxaToolkit
