// A 14-digit name made from the current date and time, unique to the hundredth of a second.
#pragma once

namespace zyn::values {

// The name YYMMDDHHMMSSmm from the host's cdate, with the tens digit of the year raised by one
// unless it is 9 (so 2026 gives "36..."). Points to a static buffer that the next call
// rewrites; the empty string when cdate cannot be read.
const char* MakeDateName();

}  // namespace zyn::values
