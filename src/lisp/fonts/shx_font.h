// The compiled SHX fonts as text conversion reads them: shapes and unifont files (single-byte
// characters) and bigfont files (two-byte characters), each with its height and a lookup of a
// shape's data by code.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lisp/fonts/font_file.h"

namespace zyn::fonts {

using ShapeBytes = std::vector<std::uint8_t>;

// How a font answers a lookup. Stop ends the conversion (a message, if any, is already printed).
enum class Lookup { Found, Missing, Stop };

// What opening a font gives: a usable font, or the end of the conversion.
enum class FontOpen { Ready, Stop };

// Values by 16-bit code, in pages of 256 made as codes are set: a font's codes are few and
// clustered (ASCII, the rows of a code page), and a lookup is two array reads.
template <class T>
class CodeTable {
 public:
  T get(unsigned code) const {
    const auto& page = pages_[(code >> 8) & 0xFF];
    return page ? (*page)[code & 0xFF] : T{};
  }
  void set(unsigned code, T value) {
    auto& page = pages_[(code >> 8) & 0xFF];
    if (!page) page = std::make_unique<std::array<T, 256>>();
    (*page)[code & 0xFF] = value;
  }

 private:
  std::array<std::unique_ptr<std::array<T, 256>>, 256> pages_{};
};

class ShxFont {
 public:
  enum class Layout { Shapes, Unifont, Bigfont };

  // The small font "NAME.SHX" (shapes or unifont layout) or the big font, found along the support
  // path. Failures print their message (or none, for a short read) and answer Stop.
  FontOpen openSmall(const std::wstring& name);
  FontOpen openBig(const std::wstring& name);

  Layout layout() const { return layout_; }
  int height() const { return height_; }  // H in shape units, 1 to 127
  // The data of the shape with that code (name, shape bytes, end byte), read whole. On Found,
  // *data points at the font's own copy, kept as long as the font.
  Lookup lookup(unsigned code, const ShapeBytes** data);

 private:
  struct Entry {
    unsigned code = 0;
    unsigned length = 0;
    std::uint64_t offset = 0;
  };
  FontOpen openFile(const std::wstring& name, bool big);
  FontOpen readShapesHeader(const std::vector<std::uint8_t>& header);
  FontOpen readUnifontHeader(const std::vector<std::uint8_t>& header);
  FontOpen readBigfontHeader(const std::vector<std::uint8_t>& header);
  bool takeHeightFromShape0(const Entry& entry0);
  Lookup lookupShapes(unsigned code, const ShapeBytes** data);
  Lookup lookupUnifont(unsigned code, const ShapeBytes** data);
  Lookup lookupBigfont(unsigned code, const ShapeBytes** data);
  // The entry's data, read at the first lookup that finds it.
  Lookup readEntry(std::size_t index, const ShapeBytes** data);
  std::size_t addEntry(const Entry& entry);
  void fail(const wchar_t* format, const std::wstring& subject) const;

  FontFile file_;
  Layout layout_ = Layout::Shapes;
  int height_ = 0;
  std::wstring fileName_;  // NAME.SHX, as messages name the font

  // Shapes: the whole index in file order, each shape's offset worked out. Unifont: the records
  // met so far. Bigfont: the index entries 1 to N - 1 that the file holds.
  std::vector<Entry> entries_;
  // Each entry's data once read (null before), by the entry's place in entries_.
  std::vector<std::unique_ptr<ShapeBytes>> data_;
  // What a lookup of each code finds: 0 not known yet, -1 no shape, i + 1 the entry entries_[i].
  // Unifont and bigfont codes map to the first entry of the code; a shapes-layout code to the
  // entry its walk of the index stops at.
  CodeTable<std::int32_t> byCode_;
  // Unifont: where the next record begins.
  std::uint64_t unifontNext_ = 0;
  // Bigfont: whether the file held the whole index.
  bool bigIndexComplete_ = true;
};

}  // namespace zyn::fonts
