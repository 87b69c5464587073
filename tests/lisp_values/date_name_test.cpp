// rndname: the date name from cdate, with the tens digit of the year raised by one.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "test_support.h"

namespace {

std::string dateNameAt(double clock) {
  zyn::HostOptions options = zyn::test::quietOptions();
  options.clock = clock;
  zyn::test::ModuleHost host(options);
  return host.eval1("(rndname)");
}

TEST(DateName, FromTheClock) {
  struct Case {
    double clock;
    const char* printed;
    const char* reason;
  };
  const Case cases[] = {
      {20260315.10111234, R"("36031510111234")", "YYMMDDHHMMSSmm of 2026, the 2 raised to 3"},
      {20031231.1, R"("13123110000000")", "the 0 of 2003 raised to 1"},
      {20951231.235959, R"("95123123595900")", "a tens digit of 9 stays 9"},
  };
  for (const Case& c : cases) EXPECT_EQ(dateNameAt(c.clock), c.printed) << c.reason;
}

TEST(DateName, FromTheRealTime) {
  zyn::test::ModuleHost host;
  const std::string printed = host.eval1("(rndname)");
  const int year = static_cast<int>(
      std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()))
          .year());

  ASSERT_EQ(printed.size(), 16u) << printed << ": fourteen digits in quotes";
  for (char c : printed.substr(1, 14)) EXPECT_TRUE(c >= '0' && c <= '9') << printed;
  const int tens = year / 10 % 10;
  const char expectedTens = static_cast<char>('0' + (tens == 9 ? 9 : tens + 1));
  EXPECT_EQ(printed[1], expectedTens) << "the tens digit of " << year << ", raised unless 9";
  EXPECT_EQ(printed[2], static_cast<char>('0' + year % 10)) << "the units digit of " << year;
}

}  // namespace
