/*
 * Converts between tick counts and calendar fields, with integer arithmetic for dates and doubles
 * for durations in seconds. Both directions work on whole days: one helper turns a civil date into
 * a day count relative to 1970, and a constant offset moves that count to the year-1 origin of
 * ticks. Input is range-checked before the date arithmetic, and the text formatter relies on that
 * same check.
 */
#include "engine/platform/date_time.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace eng {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so the leap day comes last and one formula covers the month
  // lengths. 2000-02-29 becomes year 1999 with doy 365; era 4 and doe 146096 then give day 11016.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr int64_t kDaysTo0001 = DaysFromCivil(1, 1, 1);  // negative: 0001-01-01 before 1970
static_assert((DaysFromCivil(1970, 1, 1) - kDaysTo0001) * kTicksPerDay == kUnixEpochTicks);
static_assert((DaysFromCivil(2000, 1, 1) - kDaysTo0001) * kTicksPerDay == 630'822'816'000'000'000);

constexpr bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

constexpr int DaysInMonth(int y, int m) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

std::optional<DateTime> DateTimeFromTicks(int64_t ticks) {
  if (!IsValidTicks(ticks)) return std::nullopt;
  DateTime dt;
  const int64_t days = ticks / kTicksPerDay;  // since 0001-01-01, a Monday
  int64_t rest = ticks % kTicksPerDay;
  dt.hour = static_cast<int>(rest / kTicksPerHour);
  rest %= kTicksPerHour;
  dt.minute = static_cast<int>(rest / kTicksPerMinute);
  rest %= kTicksPerMinute;
  dt.second = static_cast<int>(rest / kTicksPerSecond);
  dt.subSecondTicks = rest % kTicksPerSecond;
  dt.dayOfWeek = static_cast<int>((days + 1) % 7);

  // civil_from_days, on days since 1970-01-01.
  int64_t z = days + kDaysTo0001 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the era's leap days before dividing, so its last day stays in year 399: (146096 -
  // 100 + 4 - 1) / 365 = 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  dt.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  dt.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February were counted in the March-based year before, so they get one year back.
  dt.year = static_cast<int>(yoe + era * 400 + (dt.month <= 2));
  dt.dayOfYear = static_cast<int>(DaysFromCivil(dt.year, dt.month, dt.day) - DaysFromCivil(dt.year, 1, 1) + 1);
  return dt;
}

std::optional<int64_t> TicksFromDateTime(int year, int month, int day, int hour, int minute, int second,
                                         int millisecond) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  // The month has to be known to be 1..12 by now, because DaysInMonth indexes its table with m -
  // 1.
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (millisecond < 0 || millisecond > 999) return std::nullopt;
  const int64_t days = DaysFromCivil(year, month, day) - kDaysTo0001;
  return days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond +
         millisecond * kTicksPerMillisecond;
}

int64_t SecondsToTicks(double seconds) {
  constexpr double kMax = static_cast<double>(std::numeric_limits<int64_t>::max());
  const double t = std::round(seconds * static_cast<double>(kTicksPerSecond));
  if (std::isnan(t)) return 0;
  // INT64_MAX has no exact double and kMax rounds up to 2^63, so equality must saturate too:
  // casting that value would be undefined.
  if (t >= kMax) return std::numeric_limits<int64_t>::max();
  if (t <= -kMax) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(t);
}

int64_t TicksFromUnixSeconds(double unixSeconds) { return kUnixEpochTicks + SecondsToTicks(unixSeconds); }

double UnixSecondsFromTicks(int64_t ticks) { return TicksToSeconds(ticks - kUnixEpochTicks); }

std::string FormatIso8601(int64_t ticks) {
  auto dt = DateTimeFromTicks(ticks);
  if (!dt) return "invalid(" + std::to_string(ticks) + ")";
  char buf[40];
  // Milliseconds are cut, not rounded, so kMaxTicks prints .999 and does not carry into the next
  // second.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", dt->year, dt->month, dt->day, dt->hour,
                dt->minute, dt->second, dt->millisecond());
  return buf;
}

}  // namespace eng
