#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Ovix::MoxaToolkit::Inventory {

// Writes a saved record on a thread of its own, so the main thread only hands over text.
// Only the newest text matters: one handed over while another waits replaces it. Writes start
// at most once per minInterval (fewer fsyncs during bursts of changes) unless a flush asks.
class SaveFileWriter {
 public:
  static constexpr std::chrono::milliseconds kDefaultMinInterval{40};

  explicit SaveFileWriter(std::string path, std::chrono::milliseconds minInterval = kDefaultMinInterval);
  // Writes what is still waiting, then stops.
  ~SaveFileWriter();
  SaveFileWriter(const SaveFileWriter&) = delete;
  SaveFileWriter& operator=(const SaveFileWriter&) = delete;

  const std::string& path() const { return path_; }
  void set_minInterval(std::chrono::milliseconds d);

  // Main thread: hands over the newest text; returns at once.
  void Post(std::string text);
  // Waits until everything handed over is written (a failed last write is tried once more).
  // True when the newest text is on disk.
  bool Flush();
  // Main thread: failure messages since the last call; cheap when there are none.
  bool HasFailures() const { return hasFailures_.load(std::memory_order_acquire); }
  std::vector<std::string> TakeFailures();

  int64_t writes() const;    // completed write attempts
  bool lastWriteOk() const;  // the latest write attempt succeeded (true before any)

 private:
  void Run();

  const std::string path_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::chrono::milliseconds minInterval_;
  std::string pending_;
  bool hasPending_ = false;
  bool urgent_ = false;
  bool stop_ = false;
  uint64_t posted_ = 0;    // texts handed over
  uint64_t finished_ = 0;  // the newest text whose write attempt is over
  bool lastOk_ = true;
  std::string failedText_;  // the newest text, kept after a failed write for the retry
  int64_t writes_ = 0;
  std::vector<std::string> failures_;
  std::atomic<bool> hasFailures_{false};
  std::thread thread_;
};

}  // namespace Ovix::MoxaToolkit::Inventory
