// The clock behind cdate: the local time, or a fixed time that ticks once per reading.
#include "editor/cdate_clock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace zyn {
namespace {

constexpr int64_t kHundredthsPerDay = 24LL * 60 * 60 * 100;
// The Julian day number of 1970-01-01; the host counts a Julian day from midnight.
constexpr int64_t kJulianDayOf1970 = 2440588;

int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : (a - b + 1) / b; }

// Days since 1970-01-01 of a Gregorian date (H. Hinnant's days_from_civil).
int64_t daysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The local time of day to the second, and the milliseconds past that second.
struct LocalNow {
  std::tm time{};
  int64_t ms = 0;
};

LocalNow localNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  LocalNow out;
  out.ms = std::max<int64_t>(0, duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  localtime_r(&t, &out.time);
  return out;
}

struct Civil {
  int64_t year;
  int month, day;
};

Civil civilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

int daysInMonth(int64_t y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

// The fields of a cdate real. The fraction is read to hundredths of a second, the finest step
// a double near 2e7 still tells apart (its spacing there is about 4e-9).
struct Fields {
  int64_t year;
  int month, day, hour, minute, second, hundredth;
};

Fields split(double cdate) {
  // Outside years 1 to 9999 (or not a number) the fields mean nothing; check() refuses such
  // values, and a clock made from one anyway starts at 1970-01-01.
  if (!std::isfinite(cdate) || cdate < 10101.0 || cdate >= 100000000.0) cdate = 19700101.0;
  const double date = std::floor(cdate);
  const int64_t ymd = static_cast<int64_t>(date);
  int64_t time = std::llround((cdate - date) * 1e8);  // HHMMSScc
  if (time > 99999999) time = 99999999;
  return {ymd / 10000,
          static_cast<int>(ymd / 100 % 100),
          static_cast<int>(ymd % 100),
          static_cast<int>(time / 1000000),
          static_cast<int>(time / 10000 % 100),
          static_cast<int>(time / 100 % 100),
          static_cast<int>(time % 100)};
}

// The real nearest to the decimal text, so that the printed value reads as the time.
double toReal(const Civil& c, int64_t timeDigits, int timeWidth) {
  char text[64];
  std::snprintf(text, sizeof text, "%04lld%02d%02d.%0*lld", static_cast<long long>(c.year), c.month,
                c.day, timeWidth, static_cast<long long>(timeDigits));
  double value = 0.0;
  std::from_chars(text, text + std::char_traits<char>::length(text), value);
  return value;
}

}  // namespace

bool CdateClock::check(double cdate, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string("bad clock value: ") + what + " (expected YYYYMMDD.HHMMSScc)";
    return false;
  };
  if (!std::isfinite(cdate) || cdate < 10101.0 || cdate >= 100000000.0) return fail("no date of years 1 to 9999");
  const Fields f = split(cdate);
  if (f.month < 1 || f.month > 12) return fail("the month is not 01 to 12");
  if (f.day < 1 || f.day > daysInMonth(f.year, f.month)) return fail("the month has no such day");
  if (f.hour > 23) return fail("the hour is not 00 to 23");
  if (f.minute > 59) return fail("the minute is not 00 to 59");
  if (f.second > 59) return fail("the second is not 00 to 59");
  return true;
}

CdateClock::CdateClock(double fixedCdate) {
  const Fields f = split(fixedCdate);
  const int month = f.month < 1 ? 1 : f.month > 12 ? 12 : f.month;
  // A value that failed check() still gives a steady clock: out-of-range fields carry over.
  fixed_ = daysFromCivil(f.year, month, f.day) * kHundredthsPerDay +
           ((f.hour * 60LL + f.minute) * 60 + f.second) * 100 + f.hundredth;
}

double CdateClock::read() {
  if (fixed_) {
    const int64_t now = (*fixed_)++;
    const int64_t days = floorDiv(now, kHundredthsPerDay);
    const int64_t inDay = now - days * kHundredthsPerDay;
    const int64_t seconds = inDay / 100;
    const int64_t hhmmsscc = ((seconds / 3600) * 10000 + (seconds / 60 % 60) * 100 + seconds % 60) * 100 + inDay % 100;
    return toReal(civilFromDays(days), hhmmsscc, 8);
  }
  const LocalNow now = localNow();
  const std::tm& local = now.time;
  const Civil c{local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday};
  const int64_t hhmmssmmm = (local.tm_hour * 10000LL + local.tm_min * 100 + local.tm_sec) * 1000 + now.ms;
  return toReal(c, hhmmssmmm, 9);
}

double CdateClock::readJulian() {
  if (fixed_) {
    const int64_t now = (*fixed_)++;
    const int64_t days = floorDiv(now, kHundredthsPerDay);
    return static_cast<double>(days + kJulianDayOf1970) +
           static_cast<double>(now - days * kHundredthsPerDay) / static_cast<double>(kHundredthsPerDay);
  }
  const LocalNow now = localNow();
  const std::tm& local = now.time;
  const int64_t days = daysFromCivil(local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday);
  const double inDay = ((local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec) * 1000.0 + now.ms;
  return static_cast<double>(days + kJulianDayOf1970) + inDay / 86400000.0;
}

int32_t CdateClock::readMillisecs() {
  if (fixed_) {
    const int64_t now = (*fixed_)++;
    return static_cast<int32_t>((now - floorDiv(now, kHundredthsPerDay) * kHundredthsPerDay) * 10);
  }
  // The steady clock counts from the machine's start, as the host's count does; it wraps as a
  // 32-bit count would.
  using namespace std::chrono;
  const int64_t ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<int32_t>(ms & 0x7fffffff);
}

}  // namespace zyn
