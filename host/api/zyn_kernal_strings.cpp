// TAString and TUString over the code-page conversion, in the current host's system code page.
#include "zyn_kernal.h"

#include <cstring>
#include <cwchar>

#include "api/platform_access.h"
#include "platform/codepage.h"

TUString::TUString(const char* narrow) : TUString(narrow, narrow ? std::strlen(narrow) : 0) {}

TUString::TUString(const char* narrow, std::size_t length)
    : text_(narrow ? zyn::platform::toWide(std::string_view(narrow, length), zyn::currentPlatformSettings().codepage)
                   : std::wstring()) {}

TAString::TAString(const wchar_t* wide) : TAString(wide, wide ? std::wcslen(wide) : 0) {}

TAString::TAString(const wchar_t* wide, std::size_t length)
    : text_(wide ? zyn::platform::toNarrow(std::wstring_view(wide, length), zyn::currentPlatformSettings().codepage)
                 : std::string()) {}
