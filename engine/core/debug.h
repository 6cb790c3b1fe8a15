#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Object;

enum class LogType { Log, Warning, Error, Exception, Assert };

struct LogEntry {
  LogType type;
  std::string text;
  int contextId = 0;  // InstanceId of the context object, 0 when none
};

// The engine's log: stderr plus subscribers (the on-screen viewer, tests).
class Debug {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Log(std::string_view text, const Object* context = nullptr);
  static void LogWarning(std::string_view text, const Object* context = nullptr);
  static void LogError(std::string_view text, const Object* context = nullptr);
  static void LogException(std::string_view what, const Object* context = nullptr);

  // Returns a token for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);
  // stderr echo, on by default; tests that capture logs may silence it.
  static void SetStderrEnabled(bool on);
};

// Collects every log line while alive; tests use it to check the exact texts.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  bool Contains(std::string_view fragment) const;
  int Count(LogType type) const;
  int CountContaining(std::string_view fragment) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int token_;
};

}  // namespace eng
