// Opening the three SHX layouts and looking shapes up in them.
#include "lisp/fonts/shx_font.h"

#include <cstring>

#include "acutads.h"
#include "lisp/fonts/font_search.h"

namespace zyn::fonts {

namespace {

constexpr std::size_t kHeaderSize = 31;

bool startsWith(const std::vector<std::uint8_t>& bytes, const char* text) {
  const std::size_t n = std::strlen(text);
  return bytes.size() >= n && std::memcmp(bytes.data(), text, n) == 0;
}

constexpr const wchar_t* kNotFound = L"\n*** 没有找到字体文件 '%s' 读取错误!";
constexpr const wchar_t* kCannotOpen = L"\n*** 不能打开字体文件 '%s' 读取错误!";
constexpr const wchar_t* kCannotRead = L"\n*** 不能读取字体文件 '%s' 读取错误!";
constexpr const wchar_t* kWrongFont = L"\n*** 错误的字体文件 '%s' 读取错误!";
constexpr const wchar_t* kUnifontCode = L"\n*** 字体文件 '%s' 读取错误(字体代码)!";
constexpr const wchar_t* kUnifontData = L"\n*** 字体文件 '%s' 读取错误(字体数据)!";
constexpr const wchar_t* kBigFontBad = L"\n*** 中文字体文件 '%s' 读取错误!";

bool heightInRange(int h) { return h >= 1 && h <= 127; }

}  // namespace

void ShxFont::fail(const wchar_t* format, const std::wstring& subject) const {
  acutPrintf(format, subject.c_str());
}

FontOpen ShxFont::openFile(const std::wstring& name, bool big) {
  fileName_ = name + L".SHX";
  std::wstring path;
  if (!findFontFile(fileName_, path)) {
    fail(big ? kBigFontBad : kNotFound, fileName_);
    return FontOpen::Stop;
  }
  if (!file_.open(path.c_str())) {
    if (big)
      fail(kBigFontBad, fileName_);
    else
      fail(kCannotOpen, path);
    return FontOpen::Stop;
  }
  return FontOpen::Ready;
}

FontOpen ShxFont::openSmall(const std::wstring& name) {
  if (openFile(name, false) == FontOpen::Stop) return FontOpen::Stop;
  std::vector<std::uint8_t> header;
  if (!file_.readAt(0, kHeaderSize, header)) {
    fail(kCannotRead, fileName_);
    return FontOpen::Stop;
  }
  if (startsWith(header, "AutoCAD-86 shapes 1")) return readShapesHeader(header);
  if (startsWith(header, "AutoCAD-86 unifont 1.0")) return readUnifontHeader(header);
  fail(kWrongFont, fileName_);
  return FontOpen::Stop;
}

FontOpen ShxFont::openBig(const std::wstring& name) {
  if (openFile(name, true) == FontOpen::Stop) return FontOpen::Stop;
  std::vector<std::uint8_t> header;
  if (!file_.readAt(0, kHeaderSize, header) || !startsWith(header, "AutoCAD-86 bigfont 1")) {
    fail(kBigFontBad, fileName_);
    return FontOpen::Stop;
  }
  return readBigfontHeader(header);
}

bool ShxFont::takeHeightFromShape0(const Entry& entry0) {
  ShapeBytes data;
  if (!file_.readAt(entry0.offset, entry0.length, data)) return false;
  height_ = data.size() >= 4 ? data[data.size() - 4] : 0;
  return true;
}

FontOpen ShxFont::readShapesHeader(const std::vector<std::uint8_t>& header) {
  layout_ = Layout::Shapes;
  const int count = s16At(header, 28);
  if (count <= 0) return FontOpen::Stop;  // no shape 0: nothing to read, as a short index
  std::vector<std::uint8_t> index;
  if (!file_.readAt(30, 4u * static_cast<unsigned>(count), index)) return FontOpen::Stop;
  std::uint64_t offset = 30 + 4u * static_cast<std::uint64_t>(count);
  entries_.resize(static_cast<std::size_t>(count));
  data_.resize(entries_.size());
  for (int i = 0; i < count; ++i) {
    Entry& e = entries_[static_cast<std::size_t>(i)];
    e.code = u16At(index, 4u * i);
    e.length = u16At(index, 4u * i + 2);
    e.offset = offset;
    offset += e.length;
  }
  if (!takeHeightFromShape0(entries_[0])) return FontOpen::Stop;
  if (!heightInRange(height_)) {
    fail(kWrongFont, fileName_);
    return FontOpen::Stop;
  }
  return FontOpen::Ready;
}

FontOpen ShxFont::readUnifontHeader(const std::vector<std::uint8_t>& header) {
  layout_ = Layout::Unifont;
  const unsigned infoLength = u16At(header, 29);
  ShapeBytes info;
  if (!file_.readAt(31, infoLength, info)) return FontOpen::Stop;
  height_ = infoLength >= 6 ? info[infoLength - 6] : 0;
  if (!heightInRange(height_)) {
    fail(kWrongFont, fileName_);
    return FontOpen::Stop;
  }
  unifontNext_ = 31 + static_cast<std::uint64_t>(infoLength);
  return FontOpen::Ready;
}

FontOpen ShxFont::readBigfontHeader(const std::vector<std::uint8_t>& header) {
  layout_ = Layout::Bigfont;
  const int count = s16At(header, 27);
  const int ranges = s16At(header, 29);
  // The escape ranges are not interpreted; a negative count holds none.
  const std::uint64_t indexAt = 31 + 4u * static_cast<std::uint64_t>(ranges > 0 ? ranges : 0);
  if (count <= 0) return FontOpen::Stop;  // no entry 0
  std::vector<std::uint8_t> entry0;
  if (!file_.readAt(indexAt, 8, entry0)) return FontOpen::Stop;
  const Entry shape0{u16At(entry0, 0), u16At(entry0, 2), u32At(entry0, 4)};
  if (!takeHeightFromShape0(shape0)) return FontOpen::Stop;
  if (!heightInRange(height_)) {
    fail(kBigFontBad, fileName_);
    return FontOpen::Stop;
  }
  // Entries 1 to N - 1 as far as the file holds them: a lookup that does not find its code among
  // them ends the conversion when the rest is missing, as reading on would have met the end.
  const std::uint64_t wanted = 8u * static_cast<std::uint64_t>(count - 1);
  const std::uint64_t start = indexAt + 8;
  const std::uint64_t held = file_.size() > start ? (file_.size() - start) / 8 * 8 : 0;
  const std::uint64_t available = held < wanted ? held : wanted;
  bigIndexComplete_ = available == wanted;
  std::vector<std::uint8_t> index;
  if (available > 0 && !file_.readAt(start, static_cast<std::size_t>(available), index)) return FontOpen::Stop;
  entries_.reserve(index.size() / 8);
  data_.reserve(index.size() / 8);
  for (std::size_t at = 0; at + 8 <= index.size(); at += 8) {
    const unsigned code = u16At(index, at);
    if (code == 0) continue;              // an empty slot
    if (byCode_.get(code) > 0) continue;  // the first entry of a code is the one found
    const std::size_t i = addEntry(Entry{code, u16At(index, at + 2), u32At(index, at + 4)});
    byCode_.set(code, static_cast<std::int32_t>(i) + 1);
  }
  return FontOpen::Ready;
}

std::size_t ShxFont::addEntry(const Entry& entry) {
  entries_.push_back(entry);
  data_.emplace_back();
  return entries_.size() - 1;
}

Lookup ShxFont::readEntry(std::size_t index, const ShapeBytes** data) {
  std::unique_ptr<ShapeBytes>& held = data_[index];
  if (!held) {
    const Entry& entry = entries_[index];
    ShapeBytes bytes;
    if (!file_.readAt(entry.offset, entry.length, bytes)) return Lookup::Stop;
    held = std::make_unique<ShapeBytes>(std::move(bytes));
  }
  *data = held.get();
  return Lookup::Found;
}

Lookup ShxFont::lookup(unsigned code, const ShapeBytes** data) {
  switch (layout_) {
    case Layout::Shapes: return lookupShapes(code, data);
    case Layout::Unifont: return lookupUnifont(code, data);
    case Layout::Bigfont: return lookupBigfont(code, data);
  }
  return Lookup::Stop;
}

Lookup ShxFont::lookupShapes(unsigned code, const ShapeBytes** data) {
  std::int32_t found = byCode_.get(code);
  if (found == 0) {
    // The index is walked in file order up to the first code that is not below the wanted one.
    found = -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].code < code) continue;
      if (entries_[i].code == code) found = static_cast<std::int32_t>(i) + 1;
      break;
    }
    byCode_.set(code, found);
  }
  if (found < 0) return Lookup::Missing;
  return readEntry(static_cast<std::size_t>(found - 1), data);
}

Lookup ShxFont::lookupUnifont(unsigned code, const ShapeBytes** data) {
  const std::int32_t seen = byCode_.get(code);
  if (seen > 0) return readEntry(static_cast<std::size_t>(seen - 1), data);
  // Records are read one after another from where the last lookup stopped; the file's end
  // before the wanted code is a read error.
  for (;;) {
    std::vector<std::uint8_t> head;
    if (!file_.readAt(unifontNext_, 4, head)) {
      fail(kUnifontCode, fileName_);
      return Lookup::Stop;
    }
    const Entry e{u16At(head, 0), u16At(head, 2), unifontNext_ + 4};
    if (e.offset + e.length > file_.size()) {
      fail(kUnifontData, fileName_);
      return Lookup::Stop;
    }
    unifontNext_ = e.offset + e.length;
    if (byCode_.get(e.code) > 0) continue;  // a later record of a code met before
    const std::size_t index = addEntry(e);
    byCode_.set(e.code, static_cast<std::int32_t>(index) + 1);
    if (e.code == code) return readEntry(index, data);
  }
}

Lookup ShxFont::lookupBigfont(unsigned code, const ShapeBytes** data) {
  const std::int32_t found = byCode_.get(code);
  if (found > 0) return readEntry(static_cast<std::size_t>(found - 1), data);
  return bigIndexComplete_ ? Lookup::Missing : Lookup::Stop;
}

}  // namespace zyn::fonts
