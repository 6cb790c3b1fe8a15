#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/audio/mix_core.h"
#include "engine/audio/spsc_queue.h"

namespace eng {

// The meeting point of the main thread and the mixing thread: commands go in through one
// lock-free queue, finished voice ids come back through another, and Mix() (called from the
// device callback, or from the main thread when rendering offline) never waits on anything.
class AudioOutput {
 public:
  AudioOutput(int outputRate, int maxVoices, size_t commandCapacity = 4096);

  // Main thread. Post returns how many of the commands were queued (all or a prefix).
  size_t Post(const AudioCommand* commands, size_t n) { return commands_.PushSome(commands, n); }
  bool PopFreed(uint32_t& id) { return freed_.TryPop(id); }
  int outputRate() const { return core_.outputRate(); }
  uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }
  // Largest |sample| written so far; tests use it to see that sound reached the device.
  float peak() const { return peak_.load(std::memory_order_relaxed); }

  // Mixing thread: applies queued commands, renders frames of interleaved stereo into out.
  void Mix(float* out, int frames);

 private:
  SpscQueue<AudioCommand> commands_;
  SpscQueue<uint32_t> freed_;
  MixCore core_;
  std::vector<uint32_t> unsent_;  // freed ids that did not fit the return queue yet
  std::atomic<uint64_t> framesMixed_{0};
  std::atomic<float> peak_{0};
};

}  // namespace eng
