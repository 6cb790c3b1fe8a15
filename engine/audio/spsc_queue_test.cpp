/*
 * Checks the ring on one thread for its capacity limit and wrap-around, then with a producer and a
 * consumer thread passing many items through a small queue.
 */
#include "engine/audio/spsc_queue.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(SpscQueue, FillsToCapacityAndPushesOnlyWhatFits) {
  SpscQueue<int> q(5);
  EXPECT_EQ(q.capacity(), 8u);
  std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(q.PushSome(items.data(), items.size()), 8u);
  EXPECT_FALSE(q.TryPush(99));
  int v = -1;
  ASSERT_TRUE(q.TryPop(v));
  EXPECT_EQ(v, 0);
  // The pop freed one slot. This ninth item has index 8, which the mask maps to slot 0, so the
  // reads below cross the wrap.
  EXPECT_TRUE(q.TryPush(8));
  for (int want = 1; want <= 8; ++want) {
    ASSERT_TRUE(q.TryPop(v));
    EXPECT_EQ(v, want);
  }
  EXPECT_FALSE(q.TryPop(v));
}

// The producer and consumer run on two threads, as the main thread and the audio callback do;
// every item arrives once, in order, with its payload intact.
TEST(SpscQueue, TwoThreadsSeeEveryItemInOrder) {
  struct Item {
    uint64_t seq;
    uint64_t check;
  };
  constexpr uint64_t kCount = 300000;
  // 64 slots for 300000 items force the indices round the ring thousands of times.
  SpscQueue<Item> q(64);
  std::thread producer([&] {
    std::vector<Item> batch;
    uint64_t next = 0;
    while (next < kCount) {
      batch.clear();
      // Batches vary from 1 to 37 items, and the second word is the complement of the first, so a
      // half-copied item would not match.
      for (uint64_t i = 0; i < 1 + next % 37 && next + i < kCount; ++i) batch.push_back({next + i, ~(next + i)});
      size_t done = 0;
      while (done < batch.size()) {
        done += q.PushSome(batch.data() + done, batch.size() - done);
        if (done < batch.size()) std::this_thread::yield();
      }
      next += batch.size();
    }
  });
  uint64_t expected = 0;
  bool ok = true;
  while (expected < kCount && ok) {
    Item it;
    if (!q.TryPop(it)) {
      std::this_thread::yield();
      continue;
    }
    ok = it.seq == expected && it.check == ~expected;
    ++expected;
  }
  producer.join();
  // expected was already incremented past the failing item, hence the - 1.
  EXPECT_TRUE(ok) << "first bad item at " << expected - 1;
  EXPECT_EQ(expected, kCount);
}

}  // namespace
}  // namespace eng
