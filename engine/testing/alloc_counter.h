#pragma once
#include <cstdint>

namespace eng::testing {

// Counts heap allocations made on the calling thread through the global operator new, which
// this library replaces for every test binary that uses it. Other threads (the audio callback,
// driver threads) are not counted.
//
//   AllocationCounter count;
//   world.Tick(1 / 60.f);
//   EXPECT_EQ(count.allocations(), 0);
class AllocationCounter {
 public:
  AllocationCounter();
  int64_t allocations() const;
  int64_t bytes() const;
  void Restart();

 private:
  int64_t startCount_;
  int64_t startBytes_;
};

// While alive, allocations on this thread are not counted (a driver call, a log line the test
// provokes on purpose).
class UncountedScope {
 public:
  UncountedScope();
  ~UncountedScope();
  UncountedScope(const UncountedScope&) = delete;
  UncountedScope& operator=(const UncountedScope&) = delete;
};

}  // namespace eng::testing
