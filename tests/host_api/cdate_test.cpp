// cdate: the local time, or under a fixed clock a time that ticks one hundredth per reading.
#include <gtest/gtest.h>

#include <cmath>

#include "api/host.h"
#include "editor/sysvars.h"

namespace {

double readCdate(zyn::SystemVariables& vars) {
  resbuf rb{};
  EXPECT_EQ(vars.get(L"cdate", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTREAL);
  return rb.resval.rreal;
}

TEST(Cdate, FixedClockGivesItsValueThenTicks) {
  zyn::VariableSettings options;
  options.clock = 20260315.10111234;  // 10:11:12.34 on 15 March 2026
  zyn::SystemVariables vars(options);
  EXPECT_EQ(readCdate(vars), 20260315.10111234) << "the first reading is the clock itself";
  EXPECT_EQ(readCdate(vars), 20260315.10111235) << "each reading moved it one hundredth on";
  EXPECT_EQ(readCdate(vars), 20260315.10111236);
}

TEST(Cdate, TicksCarryAcrossEveryField) {
  struct Case {
    double start, next;
    const char* reason;
  };
  const Case cases[] = {
      {20260315.10111299, 20260315.10111300, "hundredths into seconds"},
      {20260315.10115999, 20260315.10120000, "seconds into minutes"},
      {20260315.10595999, 20260315.11000000, "minutes into hours"},
      {20260315.23595999, 20260316.0, "hours into the next day"},
      {20260228.23595999, 20260301.0, "2026 is no leap year: February has 28 days"},
      {20240228.23595999, 20240229.0, "2024 is a leap year"},
      {20000228.23595999, 20000229.0, "2000 is a leap year: divisible by 400"},
      {20260430.23595999, 20260501.0, "April has 30 days"},
      {20261231.23595999, 20270101.0, "the year's last hundredth"},
  };
  for (const Case& c : cases) {
    zyn::VariableSettings options;
    options.clock = c.start;
    zyn::SystemVariables vars(options);
    EXPECT_EQ(readCdate(vars), c.start) << c.reason;
    EXPECT_EQ(readCdate(vars), c.next) << c.reason;
  }
}

TEST(Cdate, ClockValuesMustNameARealTime) {
  struct Case {
    double value;
    bool ok;
    const char* reason;
  };
  const Case cases[] = {
      {20260315.10111234, true, "10:11:12.34 on 15 March 2026"},
      {20240229.0, true, "29 February of a leap year"},
      {20260229.0, false, "29 February of 2026"},
      {20261315.0, false, "month 13"},
      {20260300.0, false, "day 0"},
      {20260315.24000000, false, "hour 24"},
      {20260315.10600000, false, "minute 60"},
      {20260315.10116000, false, "second 60"},
      {2026.0, false, "no month or day"},
      {NAN, false, "not a number"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(zyn::SystemVariables::checkClock(c.value, &error), c.ok) << c.reason;
    if (!c.ok) {
      EXPECT_NE(error.find("clock"), std::string::npos) << error;
    }
  }
}

TEST(Cdate, WithoutAClockItIsTheLocalTimeInCdateForm) {
  zyn::VariableSettings options;
  zyn::SystemVariables vars(options);
  const double now = readCdate(vars);
  std::string error;
  // The value itself is the machine's; its form must be a date and a time of day.
  EXPECT_TRUE(zyn::SystemVariables::checkClock(now, &error)) << now << ": " << error;
}

}  // namespace
