// The clock behind cdate: the local time, or a fixed time that ticks once per reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zyn {

class CdateClock {
 public:
  // The local time of this machine.
  CdateClock() = default;
  // A fixed time given as a cdate real (YYYYMMDD.HHMMSScc). The value must pass check().
  explicit CdateClock(double fixedCdate);

  // Is the value a real date and time? False with a message when not.
  static bool check(double cdate, std::string* error);

  // The cdate real. Under a fixed time, every reading moves it one hundredth of a second on,
  // after giving its value, so that runs repeat exactly and stamps stay unique.
  double read();
  // date: the Julian day number with the time of day as its fraction. Ticks as read() does.
  double readJulian();
  // millisecs: milliseconds of a steady count, which a fixed clock takes from its time of day.
  // Ticks as read() does.
  int32_t readMillisecs();

 private:
  // Hundredths of a second since 1970-01-01 00:00 of the (proleptic) Gregorian calendar: an integer
  // count carries across seconds, minutes, hours, days, months and years exactly, which the
  // real itself (about 16 significant digits) could not do by adding 1e-8.
  std::optional<int64_t> fixed_;
};

}  // namespace zyn
