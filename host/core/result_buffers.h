// What a result buffer's value holds, by its type code (an RT code or a DXF group code).
#pragma once

#include <cstddef>
#include <string_view>

namespace zyn {

enum class RbValueKind { None, Real, Point, Short, Long, Int64, String, Name, Binary };

RbValueKind rbValueKind(int restype);

// A copy of the text as a host string (acutNewString for text whose length is known).
wchar_t* newHostString(std::wstring_view text);

// A block of bytes in host memory for a binary chunk (ads_binary.buf), freed by acutRelRb or
// acdbFree and counted with the strings.
char* newHostBytes(size_t size);

}  // namespace zyn
