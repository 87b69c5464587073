// Numbers as DXF files of this host write them: the shortest text that reads back as the same
// double (".0" added to a whole number), written straight into a buffer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zyn::io {

// Room enough for any real, integer or handle these write.
constexpr size_t kNumberRoom = 48;

// Writes the real at out and returns the end: the shortest form std::to_chars gives, with ".0"
// after it when it has neither a point nor an exponent. A value that is not finite is written as 0.
char* writeReal(char* out, double value);
char* writeInteger(char* out, int64_t value);
// Upper-case hexadecimal without leading zeros ("1F"; 0 as "0").
char* writeHandle(char* out, uint64_t handle);

}  // namespace zyn::io
