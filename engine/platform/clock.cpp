#include "engine/platform/clock.h"

#include <chrono>

#include "engine/core/world.h"
#include "engine/platform/platform_services.h"

namespace eng {

int64_t SystemClock::UtcNowTicks() const {
  using namespace std::chrono;
  const auto sinceEpoch = system_clock::now().time_since_epoch();
  // 100-ns units; system_clock counts from 1970-01-01 UTC.
  return kUnixEpochTicks + duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(sinceEpoch).count();
}

int64_t Clock::UtcNowTicks() {
  if (World* w = World::Current()) return PlatformServices::Of(*w).clock().UtcNowTicks();
  return SystemClock().UtcNowTicks();
}

DateTime Clock::UtcNow() {
  const int64_t t = UtcNowTicks();
  if (auto dt = DateTimeFromTicks(t)) return *dt;
  // A test clock set out of range: clamp rather than hand back garbage.
  return *DateTimeFromTicks(t < 0 ? 0 : kMaxTicks);
}

}  // namespace eng
