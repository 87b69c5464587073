// What a result buffer's value holds, by its type code (an RT code or a DXF group code).
#pragma once

#include <cstddef>

namespace zyn {

enum class RbValueKind { None, Real, Point, Short, Long, Int64, String, Name, Binary };

RbValueKind rbValueKind(int restype);

// A block of bytes in host memory for a binary chunk (ads_binary.buf), freed by acutRelRb or
// acdbFree and counted with the strings.
char* newHostBytes(size_t size);

}  // namespace zyn
