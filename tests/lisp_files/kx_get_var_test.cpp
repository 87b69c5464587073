// KxGetVar: system variables read into the caller's variables.
#include <gtest/gtest.h>

#include <string>

#include "KxAdsClass.h"
#include "acedads.h"
#include "acutads.h"
#include "files_host.h"

namespace {

using files_test::DriveHost;

TEST(KxGetVar, StoresTheValueOfEachType) {
  DriveHost host({"C:\\R\\sys"});
  host.eval("(setvar \"osmode\" 35) (setvar \"dimscale\" 2.5)");
  const AcutAllocCounts before = acutLiveAllocations();

  int snap = -7;
  EXPECT_EQ(KxGetVar(L"osmode", snap), RTNORM);
  EXPECT_EQ(snap, 35) << "as setvar set it";
  double scale = 0;
  EXPECT_EQ(KxGetVar(L"dimscale", scale), RTNORM);
  EXPECT_EQ(scale, 2.5);
  ads_point centre = {9, 9, 9};
  EXPECT_EQ(KxGetVar(L"viewctr", centre), RTNORM);
  EXPECT_EQ(centre[X], 6.0) << "the middle of the default 12 x 9 limits";
  EXPECT_EQ(centre[Y], 4.5);
  CString prefix;
  EXPECT_EQ(KxGetVar(L"acadprefix", prefix), RTNORM);
  EXPECT_EQ(std::wstring(prefix), L"C:\\R\\sys;") << "each entry followed by \";\"";
  wchar_t buffer[64] = L"";
  EXPECT_EQ(KxGetVar(L"acadprefix", buffer), RTNORM);
  EXPECT_EQ(std::wstring(buffer), L"C:\\R\\sys;");

  const AcutAllocCounts after = acutLiveAllocations();
  EXPECT_EQ(after.strings, before.strings) << "the host's strings are freed";
  EXPECT_EQ(after.nodes, before.nodes);
}

TEST(KxGetVar, LeavesTheValueOnFailure) {
  DriveHost host;
  const AcutAllocCounts before = acutLiveAllocations();
  int number = 42;
  EXPECT_NE(KxGetVar(L"nosuchvariable", number), RTNORM) << "the host's status";
  EXPECT_EQ(number, 42);
  CString text = L"kept";
  EXPECT_NE(KxGetVar(L"nosuchvariable", text), RTNORM);
  EXPECT_EQ(std::wstring(text), L"kept");
  EXPECT_EQ(KxGetVar(L"acadprefix", number), RTNORM) << "the variable exists, of another type";
  EXPECT_EQ(number, 42) << "a string is not stored in an integer";
  double real = 1.5;
  KxGetVar(L"osmode", real);
  EXPECT_EQ(real, 1.5) << "an integer is not stored in a real";
  EXPECT_EQ(acutLiveAllocations().strings, before.strings) << "the string of another type is freed too";
}

}  // namespace
