/*
 * Keeps log lines in a fixed set of slots used as a circle and renders them as text. Entry i sits
 * at head_ + i modulo the slot count, so pushing, clearing and resizing come down to keeping head_
 * and count_ right. WriteLogs reads the ring through size() and at() in several passes, so a
 * caller sharing it between threads must hold its lock for the whole call.
 */
#include "toolkit/debug_logs/log_ring.h"

#include <algorithm>

namespace Ovix::MoxaToolkit {

LogRing::LogRing(size_t capacity) : slots_(std::max<size_t>(capacity, 1)) {}

void LogRing::Push(eng::LogType type, std::string_view text, std::string_view stackTrace) {
  size_t slot;
  if (count_ < slots_.size()) {
    slot = (head_ + count_) % slots_.size();
    ++count_;
  } else {
    slot = head_;
    // With 3 full slots and head_ at 2, the new line takes slot 2 and head_ wraps to 0, the next
    // oldest.
    head_ = (head_ + 1) % slots_.size();
  }
  LogRecord& r = slots_[slot];
  r.type = type;
  r.logString.assign(text);
  r.stackTrace.assign(stackTrace);
}

void LogRing::Clear() {
  head_ = 0;
  count_ = 0;
}

void LogRing::SetCapacity(size_t capacity) {
  capacity = std::max<size_t>(capacity, 1);
  if (capacity == slots_.size()) return;
  const size_t keep = std::min(count_, capacity);
  std::vector<LogRecord> next(capacity);
  // Skips the oldest entries that no longer fit: 5 entries from head_ 0 cut to 2 read slots 3 and
  // 4. They land from slot 0, which is why head_ restarts there.
  for (size_t i = 0; i < keep; ++i) next[i] = std::move(slots_[(head_ + count_ - keep + i) % slots_.size()]);
  slots_ = std::move(next);
  head_ = 0;
  count_ = keep;
}

const char* LogTypeName(eng::LogType type) {
  switch (type) {
    case eng::LogType::Log:
      return "Log";
    case eng::LogType::Warning:
      return "Warning";
    case eng::LogType::Error:
      return "Error";
    case eng::LogType::Exception:
      return "Exception";
    case eng::LogType::Assert:
      return "Assert";
  }
  return "Log";
}

namespace {
const char* OpenColour(eng::LogType type) {
  switch (type) {
    case eng::LogType::Error:
    case eng::LogType::Assert:
    case eng::LogType::Exception:
      return "<color=#FF0000>";
    case eng::LogType::Warning:
      return "<color=#FF7700>";
    case eng::LogType::Log:
      break;
  }
  return nullptr;
}

bool Shown(const LogTypeFilter& show, eng::LogType t) { return show[static_cast<size_t>(t)]; }
}  // namespace

void WriteLogs(const LogRing& ring, std::string& out, const LogTypeFilter& show, bool colour, bool fullStack,
               size_t maxEntries) {
  out.clear();
  // Walk back from the newest entry to find where the shown window starts.
  size_t first = 0;
  if (maxEntries > 0) {
    size_t found = 0;
    // Hidden entries don't use up the limit: with shown entries at 0, 2 and 5 of six and a limit
    // of 2, the walk stops at 2. Too few matches end it at 0.
    first = ring.size();
    while (first > 0 && found < maxEntries) {
      --first;
      if (Shown(show, ring.at(first).type)) ++found;
    }
  }
  bool firstLine = true;
  for (size_t i = first; i < ring.size(); ++i) {
    const LogRecord& r = ring.at(i);
    if (!Shown(show, r.type)) continue;
    if (!firstLine) out += '\n';
    firstLine = false;
    const char* open = colour ? OpenColour(r.type) : nullptr;
    if (open) out += open;
    out += '[';
    out += LogTypeName(r.type);
    out += "] : ";
    out += r.logString;
    if ((fullStack || r.type == eng::LogType::Exception) && !r.stackTrace.empty()) {
      out += '\n';
      out += r.stackTrace;
    }
    // Closed after the stack trace, so the trace takes the entry's colour too.
    if (open) out += "</color>";
  }
}

}  // namespace Ovix::MoxaToolkit
