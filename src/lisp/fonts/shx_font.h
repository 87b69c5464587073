// The compiled SHX fonts as text conversion reads them: shapes and unifont files (single-byte
// characters) and bigfont files (two-byte characters), each with its height and a lookup of a
// shape's data by code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "lisp/fonts/font_file.h"

namespace zyn::fonts {

using ShapeBytes = std::vector<std::uint8_t>;

// How a font answers a lookup. Stop ends the conversion (a message, if any, is already printed).
enum class Lookup { Found, Missing, Stop };

// What opening a font gives: a usable font, or the end of the conversion.
enum class FontOpen { Ready, Stop };

class ShxFont {
 public:
  enum class Layout { Shapes, Unifont, Bigfont };

  // The small font "NAME.SHX" (shapes or unifont layout) or the big font, found along the support
  // path. Failures print their message (or none, for a short read) and answer Stop.
  FontOpen openSmall(const std::wstring& name);
  FontOpen openBig(const std::wstring& name);

  Layout layout() const { return layout_; }
  int height() const { return height_; }  // H in shape units, 1 to 127
  // The data of the shape with that code (name, shape bytes, end byte), read whole.
  Lookup lookup(unsigned code, ShapeBytes& data);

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
  Lookup lookupShapes(unsigned code, ShapeBytes& data);
  Lookup lookupUnifont(unsigned code, ShapeBytes& data);
  Lookup lookupBigfont(unsigned code, ShapeBytes& data);
  Lookup readEntry(const Entry& entry, ShapeBytes& data);
  void fail(const wchar_t* format, const std::wstring& subject) const;

  FontFile file_;
  Layout layout_ = Layout::Shapes;
  int height_ = 0;
  std::wstring fileName_;  // NAME.SHX, as messages name the font

  // Shapes: the whole index with each shape's offset worked out.
  std::vector<Entry> entries_;
  // Unifont: the records met so far (first of each code), and where the next one begins.
  std::unordered_map<unsigned, Entry> unifontSeen_;
  std::uint64_t unifontNext_ = 0;
  // Bigfont: the index entries 1 to N - 1 that the file holds, the first of each code; whether
  // the file held them all.
  std::unordered_map<unsigned, Entry> bigIndex_;
  bool bigIndexComplete_ = true;
  // Shapes already read, by code.
  std::unordered_map<unsigned, ShapeBytes> cache_;
};

}  // namespace zyn::fonts
