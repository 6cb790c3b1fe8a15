#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// Wall-clock instants are UTC ticks: 100-nanosecond units since 0001-01-01T00:00:00 in the
// proleptic Gregorian calendar. The saved record stores them as signed 64-bit numbers.
inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
// 1970-01-01T00:00:00Z.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// 9999-12-31T23:59:59.9999999Z, the last representable instant.
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

// A UTC date and time of day.
struct DateTime {
  int year = 1;   // 1..9999
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int64_t subSecondTicks = 0;  // 0..9'999'999
  int dayOfWeek = 1;           // 0 = Sunday .. 6 = Saturday
  int dayOfYear = 1;           // 1..366

  int millisecond() const { return static_cast<int>(subSecondTicks / kTicksPerMillisecond); }
};

// True for 0..kMaxTicks: the instants a date can be made of.
constexpr bool IsValidTicks(int64_t ticks) { return ticks >= 0 && ticks <= kMaxTicks; }

// nullopt for ticks outside the representable range.
std::optional<DateTime> DateTimeFromTicks(int64_t ticks);
// nullopt for a date that does not exist (month 13, 30 February, year 0, hour 24, ...).
std::optional<int64_t> TicksFromDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                         int millisecond = 0);

// Durations. SecondsToTicks rounds to the nearest tick and saturates instead of overflowing.
constexpr double TicksToSeconds(int64_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }
int64_t SecondsToTicks(double seconds);

// Unix time in seconds (may be fractional) to ticks and back.
int64_t TicksFromUnixSeconds(double unixSeconds);
double UnixSecondsFromTicks(int64_t ticks);

// "2000-01-01T00:00:00.000Z"; "invalid(<ticks>)" outside the range.
std::string FormatIso8601(int64_t ticks);

}  // namespace eng
