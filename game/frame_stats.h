#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Milliseconds from the process's start to each phase of start-up, for --stats.
class StartupTrace {
 public:
  void Mark(const char* phase);
  std::string ToJson() const;  // {"window":12.3,...}

 private:
  struct Entry {
    const char* phase;
    double ms;
  };
  Entry entries_[16] = {};
  int count_ = 0;
};

// What --stats prints at exit: frames, frame rate, frame-time median and 99th percentile, and
// heap allocations per frame on the main thread (the GL driver's own left out). Frame times are
// kept in storage reserved up front, so measuring allocates nothing per frame.
class FrameStats {
 public:
  explicit FrameStats(int64_t expectedFrames);

  // Around one World::Tick: the frame's wall time and what our code allocated during it.
  void BeginFrame();
  void EndFrame();

  int64_t frames() const { return static_cast<int64_t>(times_.size()); }
  // One JSON line: {"frames":..,"fps":..,"frameMsMedian":..,"frameMsP99":..,"allocsPerFrame":..,
  // "allocsPerFrameP99":..}. The first frames (scene start-up) are left out of the figures.
  std::string ToJsonLine() const;

  // The allocation count of the main thread, or -1 when this binary does not count.
  static int64_t MainThreadAllocations();

 private:
  std::vector<float> times_;
  std::vector<int32_t> allocs_;
  uint64_t start_ = 0;
  int64_t allocStart_ = 0;
};
