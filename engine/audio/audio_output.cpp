#include "engine/audio/audio_output.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioOutput::AudioOutput(int outputRate, int maxVoices, size_t commandCapacity)
    // Every live voice id comes back exactly once and the sender never has more than maxVoices
    // outstanding, so a return queue of that size cannot overflow in practice.
    : commands_(commandCapacity), freed_(static_cast<size_t>(maxVoices) * 2), core_(outputRate, maxVoices) {
  unsent_.reserve(static_cast<size_t>(maxVoices) * 4);
}

void AudioOutput::Mix(float* out, int frames) {
  AudioCommand c;
  while (commands_.TryPop(c)) core_.Apply(c);
  core_.Render(out, frames);

  auto& freed = core_.freed();
  unsent_.insert(unsent_.end(), freed.begin(), freed.end());
  freed.clear();
  size_t sent = unsent_.empty() ? 0 : freed_.PushSome(unsent_.data(), unsent_.size());
  unsent_.erase(unsent_.begin(), unsent_.begin() + static_cast<std::ptrdiff_t>(sent));

  float p = 0;
  for (int i = 0; i < 2 * frames; ++i) p = std::max(p, std::abs(out[i]));
  if (p > peak_.load(std::memory_order_relaxed)) peak_.store(p, std::memory_order_relaxed);
  framesMixed_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
}

}  // namespace eng
