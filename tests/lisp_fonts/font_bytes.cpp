// Builders of small SHX fonts for the tests.
#include "font_bytes.h"

namespace fonts_test {

namespace {

void appendU16(std::string& out, unsigned v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void appendU32(std::string& out, std::uint32_t v) {
  appendU16(out, v & 0xFFFF);
  appendU16(out, v >> 16);
}

// Shape 0: a name and four bytes, the first of them (length - 4) the height.
std::string fontInformation(int height) {
  return std::string("TEST\0", 5) + static_cast<char>(height) + std::string("\0\0\0", 3);
}

}  // namespace

void putU16(std::string& bytes, std::size_t at, unsigned value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

std::string shapeData(const Shape& shape) {
  std::string data = shape.name;
  data.push_back('\0');
  data.append(shape.bytes.begin(), shape.bytes.end());
  return data;
}

std::string shapesFont(int height, const std::vector<Shape>& shapes, const std::string& signature) {
  std::string out = signature;
  out.resize(24, '\0');
  appendU16(out, 0);
  appendU16(out, 0);
  appendU16(out, static_cast<unsigned>(shapes.size() + 1));
  const std::string info = fontInformation(height);
  appendU16(out, 0);
  appendU16(out, static_cast<unsigned>(info.size()));
  for (const Shape& s : shapes) {
    appendU16(out, s.code);
    appendU16(out, static_cast<unsigned>(shapeData(s).size()));
  }
  out += info;
  for (const Shape& s : shapes) out += shapeData(s);
  return out;
}

std::string unifontFont(int height, const std::vector<Shape>& shapes) {
  std::string out("AutoCAD-86 unifont 1.0\r\n\x1a", 25);
  appendU32(out, static_cast<std::uint32_t>(shapes.size() + 1));
  // Name, then height, below, modes, encoding, type and a 0: the height is at length - 6.
  const std::string info = std::string("TEST\0", 5) + static_cast<char>(height) + std::string("\0\0\0\0\0", 5);
  appendU16(out, static_cast<unsigned>(info.size()));
  out += info;
  for (const Shape& s : shapes) {
    const std::string data = shapeData(s);
    appendU16(out, s.code);
    appendU16(out, static_cast<unsigned>(data.size()));
    out += data;
  }
  return out;
}

std::string bigFont(int height, const std::vector<Shape>& shapes, int ranges) {
  std::string out("AutoCAD-86 bigfont 1.0\r\n\x1a", 25);
  appendU16(out, 8);
  appendU16(out, static_cast<unsigned>(shapes.size() + 1));
  appendU16(out, static_cast<unsigned>(ranges));
  for (int i = 0; i < ranges; ++i) {
    appendU16(out, 0xA1);
    appendU16(out, 0xFE);
  }
  const std::size_t indexAt = out.size();
  out.append(8 * (shapes.size() + 1), '\0');
  std::vector<std::string> data;
  data.push_back(fontInformation(height));
  for (const Shape& s : shapes) data.push_back(s.code == 0 ? std::string() : shapeData(s));
  for (std::size_t i = 0; i < data.size(); ++i) {
    const unsigned code = i == 0 ? 0 : shapes[i - 1].code;
    std::string entry;
    appendU16(entry, code);
    appendU16(entry, static_cast<unsigned>(data[i].size()));
    appendU32(entry, data[i].empty() && i > 0 ? 0 : static_cast<std::uint32_t>(out.size()));
    out.replace(indexAt + 8 * i, 8, entry);
    out += data[i];
  }
  return out;
}

}  // namespace fonts_test
