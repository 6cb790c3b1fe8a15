#pragma once
#include <atomic>
#include <cassert>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace eng {

// Lock-free single-producer single-consumer ring of trivially copyable items. The producer and
// the consumer each own one index and only read the other's, so neither ever waits; the audio
// callback uses it to receive commands from the main thread and to hand back finished voices.
template <class T>
class SpscQueue {
  static_assert(std::is_trivially_copyable_v<T>, "items are copied without running code");

 public:
  // capacity is rounded up to a power of two.
  explicit SpscQueue(size_t capacity) {
    size_t c = 1;
    while (c < capacity) c <<= 1;
    items_.resize(c);
    mask_ = c - 1;
  }
  SpscQueue(const SpscQueue&) = delete;
  SpscQueue& operator=(const SpscQueue&) = delete;

  size_t capacity() const { return items_.size(); }

  // Producer: writes as many of items as fit and publishes them together, so the consumer sees
  // either none or all of a batch that fits. Returns how many were written.
  size_t PushSome(const T* items, size_t n) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    const size_t head = head_.load(std::memory_order_acquire);
    const size_t room = items_.size() - (tail - head);
    if (n > room) n = room;
    for (size_t i = 0; i < n; ++i) items_[(tail + i) & mask_] = items[i];
    tail_.store(tail + n, std::memory_order_release);
    return n;
  }
  bool TryPush(const T& item) { return PushSome(&item, 1) == 1; }

  // Consumer.
  bool TryPop(T& out) {
    const size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    out = items_[head & mask_];
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::vector<T> items_;
  size_t mask_ = 0;
  // Separate cache lines: the two threads write different indices.
  alignas(64) std::atomic<size_t> head_{0};  // next item to read
  alignas(64) std::atomic<size_t> tail_{0};  // next slot to write
};

}  // namespace eng
