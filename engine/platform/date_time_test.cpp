/*
 * Checks the tick and calendar conversions against fixed instants, a long run of consecutive days,
 * invalid input and extreme durations, then checks where the clock gets its time. The date tests
 * are pure calculations. The clock tests depend on whether a world is current: one installs a
 * manual clock in a world of its own, another requires that no world exists.
 */
#include "engine/platform/date_time.h"

#include <ctime>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform_services.h"

namespace eng {
namespace {

struct KnownDate {
  int y, mo, d, h, mi, s, ms;
  int64_t ticks;
  int dayOfWeek;
  const char* iso;
};

TEST(DateTime, KnownInstantsConvertBothWays) {
  // The inputs have millisecond resolution, so the last row expects 9999 ticks less than
  // kMaxTicks. The row for 29 February 2000 adds 31 + 28 = 59 days to 1 January.
  const KnownDate cases[] = {
      {1, 1, 1, 0, 0, 0, 0, 0, 1, "0001-01-01T00:00:00.000Z"},
      {1970, 1, 1, 0, 0, 0, 0, 621355968000000000, 4, "1970-01-01T00:00:00.000Z"},
      {2000, 1, 1, 0, 0, 0, 0, 630822816000000000, 6, "2000-01-01T00:00:00.000Z"},
      {2000, 2, 29, 0, 0, 0, 0, 630822816000000000 + 59 * kTicksPerDay, 2, "2000-02-29T00:00:00.000Z"},
      {2024, 2, 29, 12, 34, 56, 789, 638448068967890000, 4, "2024-02-29T12:34:56.789Z"},
      {9999, 12, 31, 23, 59, 59, 999, kMaxTicks - 9999, 5, "9999-12-31T23:59:59.999Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iso);
    auto ticks = TicksFromDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    // Ends the test before an empty optional could be dereferenced.
    ASSERT_TRUE(ticks);
    EXPECT_EQ(*ticks, c.ticks);
    auto dt = DateTimeFromTicks(c.ticks);
    ASSERT_TRUE(dt);
    EXPECT_EQ(dt->year, c.y);
    EXPECT_EQ(dt->month, c.mo);
    EXPECT_EQ(dt->day, c.d);
    EXPECT_EQ(dt->hour, c.h);
    EXPECT_EQ(dt->minute, c.mi);
    EXPECT_EQ(dt->second, c.s);
    EXPECT_EQ(dt->millisecond(), c.ms);
    EXPECT_EQ(dt->dayOfWeek, c.dayOfWeek);
    EXPECT_EQ(FormatIso8601(c.ticks), c.iso);
  }
}

TEST(DateTime, EveryDayOfALeapCenturyRoundTrips) {
  // 1999-12-25 .. 2101-01-05 crosses 2000 (leap) and 2100 (not leap).
  int64_t start = *TicksFromDateTime(1999, 12, 25);
  // 25 December 1999 is day 359, so a seed of 358 lets the first pass meet the same step-by-one
  // check as the rest.
  int previousDayOfYear = 358;
  for (int64_t day = 0; day < 37000; ++day) {
    // Five hours past midnight shows that the time of day survives and does not shift the date.
    int64_t t = start + day * kTicksPerDay + 5 * kTicksPerHour;
    auto dt = DateTimeFromTicks(t);
    ASSERT_TRUE(dt);
    ASSERT_EQ(TicksFromDateTime(dt->year, dt->month, dt->day, dt->hour), t);
    ASSERT_TRUE(dt->dayOfYear == previousDayOfYear + 1 || dt->dayOfYear == 1) << FormatIso8601(t);
    previousDayOfYear = dt->dayOfYear;
  }
  // The loop accepts a return to day 1 at any point, so the year lengths are pinned here: 2000
  // divides by 400 and has 366 days, 2100 does not and has 365.
  EXPECT_EQ(DateTimeFromTicks(*TicksFromDateTime(2000, 12, 31))->dayOfYear, 366);
  EXPECT_EQ(DateTimeFromTicks(*TicksFromDateTime(2100, 12, 31))->dayOfYear, 365);
}

TEST(DateTime, ImpossibleDatesAndOutOfRangeTicksAreRejected) {
  EXPECT_FALSE(TicksFromDateTime(2023, 2, 29));
  EXPECT_FALSE(TicksFromDateTime(2100, 2, 29));
  EXPECT_TRUE(TicksFromDateTime(2400, 2, 29));
  EXPECT_FALSE(TicksFromDateTime(0, 1, 1));
  EXPECT_FALSE(TicksFromDateTime(10000, 1, 1));
  EXPECT_FALSE(TicksFromDateTime(2020, 13, 1));
  EXPECT_FALSE(TicksFromDateTime(2020, 4, 31));
  EXPECT_FALSE(TicksFromDateTime(2020, 1, 1, 24));
  EXPECT_FALSE(TicksFromDateTime(2020, 1, 1, 0, 60));
  EXPECT_FALSE(TicksFromDateTime(2020, 1, 1, 0, 0, 0, 1000));

  EXPECT_FALSE(DateTimeFromTicks(-1));
  EXPECT_FALSE(DateTimeFromTicks(kMaxTicks + 1));
  EXPECT_TRUE(IsValidTicks(kMaxTicks));
  EXPECT_FALSE(IsValidTicks(-1));
  EXPECT_EQ(FormatIso8601(-5), "invalid(-5)");
}

TEST(DateTime, DurationConversions) {
  EXPECT_EQ(SecondsToTicks(1.5), 15'000'000);
  EXPECT_EQ(SecondsToTicks(-0.25), -2'500'000);
  EXPECT_DOUBLE_EQ(TicksToSeconds(3600 * kTicksPerSecond), 3600.0);
  // 1e30 seconds is far beyond 64-bit ticks, so these two reach the saturating branches instead of
  // the cast.
  EXPECT_EQ(SecondsToTicks(1e30), INT64_MAX);
  EXPECT_EQ(SecondsToTicks(-1e30), INT64_MIN);
  // 946684800 is 10957 days of 86400 seconds, the span from 1970 to 2000.
  EXPECT_EQ(TicksFromUnixSeconds(946684800), 630822816000000000);
  EXPECT_DOUBLE_EQ(UnixSecondsFromTicks(630822816000000000), 946684800.0);
}

TEST(Clock, SystemClockAgreesWithTheCLibrary) {
  const int64_t ticks = SystemClock().UtcNowTicks();
  const double unixNow = static_cast<double>(std::time(nullptr));
  // time() counts whole seconds and is read after the ticks, so the tolerance absorbs the lost
  // fraction and the gap between the reads.
  EXPECT_NEAR(UnixSecondsFromTicks(ticks), unixNow, 2.0);
}

TEST(Clock, ReadsTheWorldsClockSoTestsCanMoveTime) {
  World world;
  auto& clock = PlatformServices::Of(world).InstallClock<ManualClock>(*TicksFromDateTime(2000, 1, 1));
  EXPECT_EQ(Clock::UtcNowTicks(), 630822816000000000);
  // 90.5 s is 905,000,000 ticks, which the breakdown shows as minute 1, second 30.
  clock.AdvanceSeconds(90.5);
  EXPECT_EQ(Clock::UtcNowTicks(), 630822816000000000 + 905'000'000);
  EXPECT_EQ(Clock::UtcNow().minute, 1);
  EXPECT_EQ(Clock::UtcNow().second, 30);
  clock.Set(-100);  // out of range: the breakdown clamps, the ticks stay as set
  EXPECT_EQ(Clock::UtcNowTicks(), -100);
  EXPECT_EQ(Clock::UtcNow().year, 1);
}

TEST(Clock, WithoutAWorldTheSystemClockIsUsed) {
  // A world left over from another test would redirect the read to its own clock, so this is
  // checked first.
  ASSERT_EQ(World::Current(), nullptr);
  EXPECT_NEAR(UnixSecondsFromTicks(Clock::UtcNowTicks()), static_cast<double>(std::time(nullptr)), 2.0);
}

}  // namespace
}  // namespace eng
