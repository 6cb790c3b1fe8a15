/*
 * Measures start-up phases and per-frame cost and formats both as JSON. BeginFrame and EndFrame
 * must be called in pairs: the first stores the clock and allocation count, the second appends the
 * differences to two parallel arrays, which ToJsonLine later copies and summarises.
 */
#include "game/frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <SDL.h>

#include "game/alloc_hook.h"

namespace {
// Taken while the binary's statics are made, before main: close enough to the exec.
const auto g_processStart = std::chrono::steady_clock::now();

// Start-up frames (the scene's first Start, shader compiles, the first level) are not steady.
constexpr size_t kWarmupFrames = 30;

// Takes the nearest rank, not an interpolation: for 100 values and q = 0.99, 98.01 + 0.5 truncates
// to index 98. The vector is passed by value because nth_element reorders it.
template <class T>
double Percentile(std::vector<T> v, double q) {
  if (v.empty()) return 0.0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return static_cast<double>(v[k]);
}
}  // namespace

void StartupTrace::Mark(const char* phase) {
  // Once the 16 entries are full, later marks are dropped. Only the phase pointer is stored, so
  // its text must outlive the trace.
  if (count_ >= static_cast<int>(std::size(entries_))) return;
  const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - g_processStart;
  entries_[count_++] = {phase, ms.count()};
}

std::string StartupTrace::ToJson() const {
  std::string s = "{";
  char buf[64];
  for (int i = 0; i < count_; ++i) {
    std::snprintf(buf, sizeof buf, "%s\"%s\":%.1f", i ? "," : "", entries_[i].phase, entries_[i].ms);
    s += buf;
  }
  return s + "}";
}

FrameStats::FrameStats(int64_t expectedFrames) {
  // An open-ended run passing -1 gets room for 1024 frames; the upper bound is 4194304.
  const size_t n = static_cast<size_t>(std::clamp<int64_t>(expectedFrames, 1024, 1 << 22));
  times_.reserve(n);
  allocs_.reserve(n);
}

int64_t FrameStats::MainThreadAllocations() { return AllocHook::Count(); }

void FrameStats::BeginFrame() {
  allocStart_ = MainThreadAllocations();
  start_ = SDL_GetPerformanceCounter();
}

void FrameStats::EndFrame() {
  // The clock is read first, so the bookkeeping below stays out of the frame's time.
  const uint64_t now = SDL_GetPerformanceCounter();
  const int64_t a = MainThreadAllocations() - allocStart_;
  if (times_.size() == times_.capacity()) return;  // past what was reserved: stop measuring
  times_.push_back(
      static_cast<float>(static_cast<double>(now - start_) / static_cast<double>(SDL_GetPerformanceFrequency())));
  allocs_.push_back(static_cast<int32_t>(std::min<int64_t>(a, INT32_MAX)));
}

std::string FrameStats::ToJsonLine() const {
  // Short runs keep every frame: 60 frames skip none, while 61 skip 30 and leave 31.
  const size_t skip = times_.size() > 2 * kWarmupFrames ? kWarmupFrames : 0;
  std::vector<float> t(times_.begin() + static_cast<std::ptrdiff_t>(skip), times_.end());
  std::vector<int32_t> a(allocs_.begin() + static_cast<std::ptrdiff_t>(skip), allocs_.end());
  double total = 0, allocTotal = 0;
  for (float x : t) total += x;
  for (int32_t x : a) allocTotal += x;
  const bool counted = MainThreadAllocations() >= 0;
  char buf[320];
  std::snprintf(buf, sizeof buf,
                "{\"frames\":%zu,\"fps\":%.1f,\"frameMsMedian\":%.3f,\"frameMsP99\":%.3f,\"allocsPerFrame\":%s,"
                "\"allocsPerFrameP99\":%s}",
                times_.size(), total > 0 ? static_cast<double>(t.size()) / total : 0.0, 1000.0 * Percentile(t, 0.5),
                1000.0 * Percentile(t, 0.99),
                counted && !a.empty() ? std::to_string(allocTotal / a.size()).c_str() : "null",
                counted ? std::to_string(static_cast<int64_t>(Percentile(a, 0.99))).c_str() : "null");
  return buf;
}
