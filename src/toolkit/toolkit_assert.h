// The toolkit's precondition checks: a failed one names the expression, the source file and the
// line on the command line, and the function goes on to its failure result.
#pragma once

#include "acutads.h"

#define KX_WIDEN2(text) L##text
#define KX_WIDEN(text) KX_WIDEN2(text)

// True when expr holds; otherwise reports it and gives false.
#define KX_CHECK(expr, file)                                                                    \
  ((expr) ? true                                                                                \
          : (acutPrintf(L"\nAssertion failed: %s, file %s, line %d\n", KX_WIDEN(#expr), file, __LINE__), false))
