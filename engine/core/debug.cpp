/*
 * Sends log lines to stderr and to the registered sinks. The Log functions all go through Emit,
 * which copies the sinks and the echo flag under the table's mutex, then prints and calls the
 * sinks with it released. LogCapture is a sink for as long as it lives and stores the entries that
 * its counting methods scan.
 */
#include "engine/core/debug.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/core/object.h"

namespace eng {

namespace {
struct SinkTable {
  std::mutex mutex;
  std::vector<std::pair<int, Debug::Sink>> sinks;
  int nextToken = 1;
  bool toStderr = true;
};
// The log is process-wide by nature (like stderr itself); the audio thread may log too.
SinkTable& Table() {
  static SinkTable t;
  return t;
}

void Emit(LogType type, std::string_view text, const Object* context) {
  // The entry owns a copy of the text, so a sink may keep it after the caller's view has ended.
  LogEntry e{type, std::string(text), context ? context->InstanceId() : 0};
  std::vector<Debug::Sink> sinks;
  bool echo;
  {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    sinks.reserve(t.sinks.size());
    // Calling copies outside the lock lets a sink log, add or remove sinks without deadlocking. A
    // sink removed during an emit still gets that line.
    for (auto& [tok, s] : t.sinks) sinks.push_back(s);
    echo = t.toStderr;
  }
  if (echo) {
    const char* prefix = "";
    switch (type) {
      case LogType::Warning:
        prefix = "warning: ";
        break;
      case LogType::Error:
        prefix = "error: ";
        break;
      case LogType::Exception:
        prefix = "exception: ";
        break;
      case LogType::Assert:
        prefix = "assert: ";
        break;
      case LogType::Log:
        break;
    }
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
  for (auto& s : sinks) s(e);
}
}  // namespace

void Debug::Log(std::string_view text, const Object* c) { Emit(LogType::Log, text, c); }
void Debug::LogWarning(std::string_view text, const Object* c) { Emit(LogType::Warning, text, c); }
void Debug::LogError(std::string_view text, const Object* c) { Emit(LogType::Error, text, c); }
void Debug::LogException(std::string_view what, const Object* c) { Emit(LogType::Exception, what, c); }

int Debug::AddSink(Sink sink) {
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  // Tokens count up and are not reused when a sink is removed.
  int tok = t.nextToken++;
  t.sinks.emplace_back(tok, std::move(sink));
  return tok;
}

void Debug::RemoveSink(int token) {
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  std::erase_if(t.sinks, [&](auto& p) { return p.first == token; });
}

void Debug::SetStderrEnabled(bool on) {
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  t.toStderr = on;
}

LogCapture::LogCapture() {
  // The sink holds this, so the capture must stay at its address until the destructor removes it.
  token_ = Debug::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}
LogCapture::~LogCapture() { Debug::RemoveSink(token_); }

bool LogCapture::Contains(std::string_view f) const { return CountContaining(f) > 0; }

int LogCapture::Count(LogType type) const {
  int n = 0;
  for (auto& e : entries_) n += e.type == type;
  return n;
}

int LogCapture::CountContaining(std::string_view f) const {
  int n = 0;
  // A line counts once, however often the fragment occurs in it.
  for (auto& e : entries_) n += e.text.find(f) != std::string::npos;
  return n;
}

}  // namespace eng
