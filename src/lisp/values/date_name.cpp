// The date name, shared by rndname and the slide libraries' file stamps.
#include "lisp/values/date_name.h"

#include <cstdio>

#include "acedads.h"

namespace zyn::values {

namespace {

// "%14.0f" of cdate times 1e8 gives 16 digits; the room beyond is for a cdate out of range.
char dateNameBuffer[64];

}  // namespace

const char* MakeDateName() {
  dateNameBuffer[0] = '\0';
  resbuf cdate{};
  if (acedGetVar(L"cdate", &cdate) != RTNORM || cdate.restype != RTREAL) return dateNameBuffer;

  char printed[sizeof dateNameBuffer];
  const int length = std::snprintf(printed, sizeof printed, "%14.0f", cdate.resval.rreal * 1e8);
  // The two digits of the century are dropped.
  if (length <= 2 || length >= static_cast<int>(sizeof printed)) return dateNameBuffer;
  std::snprintf(dateNameBuffer, sizeof dateNameBuffer, "%s", printed + 2);
  if (dateNameBuffer[0] >= '0' && dateNameBuffer[0] < '9') ++dateNameBuffer[0];
  return dateNameBuffer;
}

}  // namespace zyn::values
