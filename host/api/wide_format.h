// printf-style formatting with the host's wide conventions: %s and %c take wide text,
// %hs/%S and %hc/%C narrow text (of the system code page).
#pragma once

#include <cstdarg>
#include <string>

#include "adsdef.h"

namespace zyn {

std::wstring formatWide(const ACHAR* format, va_list args);

}  // namespace zyn
