// Small SHX fonts made byte by byte for the font tests, in the three layouts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fonts_test {

// One shape: its code, and its bytes after the name (the end byte included when wanted).
struct Shape {
  unsigned code;
  std::vector<std::uint8_t> bytes;
  std::string name = "S";
};

// The data of a shape as a font stores it: the name, its 0, then the bytes.
std::string shapeData(const Shape& shape);

// A shapes file of that height: index entries (code, length) then the data in index order.
std::string shapesFont(int height, const std::vector<Shape>& shapes,
                       const std::string& signature = std::string("AutoCAD-86 shapes 1.0\r\n\x1a", 24));
// A unifont file: the font-information record with the height, then the glyph records.
std::string unifontFont(int height, const std::vector<Shape>& shapes);
// A bigfont file with the value 8 after the signature, no escape ranges unless given, the index
// (entry 0 the font information) and the data after it. Codes of 0 give empty slots.
std::string bigFont(int height, const std::vector<Shape>& shapes, int ranges = 0);

void putU16(std::string& bytes, std::size_t at, unsigned value);

}  // namespace fonts_test
