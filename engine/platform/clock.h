#pragma once
#include <cstdint>

#include "engine/platform/date_time.h"

namespace eng {

// Source of the UTC wall clock. Game code reads it through Clock so tests can move time.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual int64_t UtcNowTicks() const = 0;
};

// The operating system's clock.
class SystemClock final : public IClock {
 public:
  int64_t UtcNowTicks() const override;
};

// A clock that only moves when told to.
class ManualClock final : public IClock {
 public:
  explicit ManualClock(int64_t ticks = kUnixEpochTicks) : ticks_(ticks) {}
  int64_t UtcNowTicks() const override { return ticks_; }
  void Set(int64_t ticks) { ticks_ = ticks; }
  void AdvanceTicks(int64_t ticks) { ticks_ += ticks; }
  void AdvanceSeconds(double seconds) { ticks_ += SecondsToTicks(seconds); }

 private:
  int64_t ticks_;
};

// The current world's clock (PlatformServices), or the system clock when no world exists.
class Clock {
 public:
  static int64_t UtcNowTicks();
  // The current instant broken down; the system clock never leaves the representable range.
  static DateTime UtcNow();
};

}  // namespace eng
