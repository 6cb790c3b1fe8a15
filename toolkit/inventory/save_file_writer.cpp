/*
 * Runs the writer thread and the hand-over to it. Post and PostProduced mark a pending write under
 * mutex_ and wake Run, which takes the newest one, releases the lock while it serialises and
 * writes, and then publishes the result. posted_ and finished_ tie the two sides together: Flush
 * waits until finished_ reaches the count it saw. The thread is started by the first hand-over and
 * joined in the destructor.
 */
#include "toolkit/inventory/save_file_writer.h"

#include <exception>

#include "toolkit/inventory/persitant_data_utils.h"

namespace Ovix::MoxaToolkit::Inventory {

SaveFileWriter::SaveFileWriter(std::string path, std::chrono::milliseconds minInterval)
    : path_(std::move(path)), minInterval_(minInterval) {}

SaveFileWriter::~SaveFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // Cuts short the wait between writes. Run returns only when nothing is pending, so the join
    // below also waits for the last write.
    urgent_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SaveFileWriter::set_minInterval(std::chrono::milliseconds d) {
  std::lock_guard lock(mutex_);
  minInterval_ = d;
}

void SaveFileWriter::Post(std::string text) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(text);
    hasPending_ = true;
    pendingProduced_ = false;
    // Counts hand-overs, not writes: three posts before the writer wakes make one write, which
    // moves finished_ up by three.
    ++posted_;
    if (!thread_.joinable()) thread_ = std::thread(&SaveFileWriter::Run, this);
  }
  wake_.notify_one();
}

void SaveFileWriter::SetProducer(Producer producer) {
  std::lock_guard lock(mutex_);
  producer_ = std::move(producer);
}

void SaveFileWriter::PostProduced() {
  {
    std::lock_guard lock(mutex_);
    hasPending_ = true;
    pendingProduced_ = true;
    ++posted_;
    if (!thread_.joinable()) thread_ = std::thread(&SaveFileWriter::Run, this);
  }
  wake_.notify_one();
}

bool SaveFileWriter::Flush() {
  std::unique_lock lock(mutex_);
  // Retries the failed text only when nothing newer waits. Counting it as a new hand-over makes
  // the wait below cover it.
  if (!hasPending_ && !lastOk_ && !failedText_.empty()) {
    pending_ = failedText_;
    hasPending_ = true;
    pendingProduced_ = false;
    ++posted_;
  }
  if (posted_ == finished_) return lastOk_;
  urgent_ = true;
  const uint64_t target = posted_;
  wake_.notify_one();
  done_.wait(lock, [&] { return finished_ >= target; });
  // A hand-over made by another thread during the wait gives false, as its text may not be written
  // yet.
  return lastOk_ && posted_ == target;
}

std::vector<std::string> SaveFileWriter::TakeFailures() {
  std::lock_guard lock(mutex_);
  hasFailures_.store(false, std::memory_order_release);
  return std::move(failures_);
}

int64_t SaveFileWriter::writes() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

bool SaveFileWriter::lastWriteOk() const {
  std::lock_guard lock(mutex_);
  return lastOk_;
}

void SaveFileWriter::Run() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point lastStart = Clock::time_point::min();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return hasPending_ || stop_; });
    if (!hasPending_) return;  // stopping with nothing left
    // The first write starts at once. With 40 ms, a write begun at 0 and a hand-over at 10 give a
    // next start at 40; texts posted meanwhile replace the pending one.
    if (!urgent_ && lastStart != Clock::time_point::min())
      wake_.wait_until(lock, lastStart + minInterval_, [&] { return urgent_; });
    std::string text = std::move(pending_);
    const bool produce = pendingProduced_;
    hasPending_ = false;
    pendingProduced_ = false;
    // Read under the same lock as the text, so hand-overs made during the write stay unfinished.
    const uint64_t seq = posted_;
    lock.unlock();

    lastStart = Clock::now();
    std::string error;
    bool ok = true;
    bool skip = false;
    if (produce) {
      try {
        const Produced r = producer_ ? producer_(text, error) : Produced::Failed;
        if (!producer_) error = "nothing to serialise the record";
        ok = r != Produced::Failed;
        skip = r == Produced::Unchanged;
      } catch (const std::exception& e) {
        ok = false;
        error = std::string("the record could not be serialised: ") + e.what();
      }
    }
    // Nothing was written, so writes_ and lastOk_ keep their values, but waiting flushes must
    // still be released.
    if (skip) {
      lock.lock();
      finished_ = seq;
      if (!hasPending_) urgent_ = stop_;
      done_.notify_all();
      continue;
    }
    if (ok) ok = PersitantDataUtils::WriteText(path_, text, &error);

    lock.lock();
    ++writes_;
    finished_ = seq;
    lastOk_ = ok;
    if (ok) {
      failedText_.clear();
    } else {
      failures_.push_back(std::move(error));
      hasFailures_.store(true, std::memory_order_release);
      // With a newer write pending, retrying this older text would be pointless.
      if (!hasPending_) failedText_ = std::move(text);
    }
    // Stays urgent while more is pending, and for good once stopping.
    if (!hasPending_) urgent_ = stop_;
    done_.notify_all();
  }
}

}  // namespace Ovix::MoxaToolkit::Inventory
