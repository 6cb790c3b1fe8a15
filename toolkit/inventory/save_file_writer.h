#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Ovix::MoxaToolkit::Inventory {

// Writes a saved record on a thread of its own. The main thread hands over either text, or
// word that a newer snapshot is ready, which the writer then turns into text through the
// producer (so serialising costs the main thread nothing). Only the newest matters: one handed
// over while another waits replaces it. Writes start at most once per minInterval (fewer fsyncs
// during bursts of changes) unless a flush asks.
class SaveFileWriter {
 public:
  // Runs on the writer thread: fills out with the newest snapshot's text. Unchanged when that
  // snapshot was written already (a second hand-over of it is then no write, so the backup
  // keeps the version before); Failed with error set when it cannot.
  enum class Produced { Text, Unchanged, Failed };
  using Producer = std::function<Produced(std::string& out, std::string& error)>;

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
  // Set once, before the first PostProduced.
  void SetProducer(Producer producer);
  // Main thread: a newer snapshot is ready for the producer; returns at once, allocates nothing.
  void PostProduced();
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
  bool pendingProduced_ = false;  // the pending write asks the producer for its text
  Producer producer_;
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
