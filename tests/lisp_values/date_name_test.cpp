// rndname: the date name from cdate, with the tens digit of the year raised by one, under
// fixed clocks of several years (each a host of its own). The name at 2026-03-15 and the name
// of the real date are in tests/scenarios/string_functions.cases and date_name_now.cases.
#include <gtest/gtest.h>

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
      {20031231.1, R"("13123110000000")", "the 0 of 2003 raised to 1"},
      {20951231.235959, R"("95123123595900")", "a tens digit of 9 stays 9"},
  };
  for (const Case& c : cases) EXPECT_EQ(dateNameAt(c.clock), c.printed) << c.reason;
}

}  // namespace
