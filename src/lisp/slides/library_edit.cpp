// Renaming, putting (adding or replacing) and deleting one slide of a library.
//
// Every edit but the rename writes the whole new library into a replacement of the library file
// and puts it in place only when all of it was written, so a failure at any step leaves the
// library as it was. A rename changes 10 bytes of one entry in place.
#include <cstdint>
#include <string>

#include "acfileio.h"
#include "acfsreplace.h"
#include "lisp/slides/library_format.h"
#include "lisp/slides/library_operations.h"
#include "lisp/slides/slide_text.h"
#include "lisp/slides/suffix_letters.h"
#include "lisp/values/date_name.h"

namespace zyn::slides {

namespace {

constexpr std::uint64_t kLargestOffset = 0xFFFFFFFFu;

// A cut to 9 bytes that never keeps the first byte of a double-byte character without its second.
std::string cutToEntryName(const std::string& name) {
  if (name.size() <= kSlbMaxNameLength) return name;
  std::size_t cut = 0;
  while (cut < kSlbMaxNameLength) {
    const std::size_t width = static_cast<unsigned char>(name[cut]) > 160 ? 2 : 1;
    if (cut + width > kSlbMaxNameLength) break;
    cut += width;
  }
  return name.substr(0, cut);
}

std::string memberName(const std::wstring& sld) { return narrowText(FileBaseName(upperCased(sld.c_str())).c_str()); }

std::wstring libraryPath(const std::wstring& lib) { return lib + L".SLB"; }

std::wstring slidePath(const std::wstring& sld) { return upperCased(sld.c_str()) + L".SLD"; }

int renameSlide(const std::wstring& lib, const std::string& base, const std::wstring& newname, std::string* result) {
  const std::string newName = narrowText(upperCased(newname.c_str()).c_str());
  SlbFile file = openSlbFile(libraryPath(lib), L"r+b");
  if (!file) return 0;
  SlbEntry entry;
  if (SlbFindSlide(newName, file.get(), &entry) != 0) return 0;
  std::rewind(file.get());
  if (SlbFindSlide(base, file.get(), &entry) != 1) return 0;

  *result = entry.name().substr(base.size());
  const std::string stored = cutToEntryName(newName + *result);
  // An empty name would read as the terminator and hide every slide behind it.
  if (stored.empty()) return 0;
  SlbEntry renamed = entry;
  renamed.setName(stored);
  if (std::fseek(file.get(), -static_cast<long>(kSlbEntrySize), SEEK_CUR) != 0) return 0;
  if (std::fwrite(renamed.bytes, 1, kSlbMaxNameLength + 1, file.get()) != kSlbMaxNameLength + 1) return 0;
  return std::fflush(file.get()) == 0 ? 1 : 0;
}

// A new library: header, the one entry, terminator, the slide.
bool writeNewLibrary(const std::wstring& path, const std::string& name, const std::string& stamp,
                     std::FILE* slide) {
  AcfsReplacement out;
  return out.open(path.c_str()) && SlbWriteHeader(out) &&
         SlbWriteEntry(SlbEntry::make(name, stamp, kSlbFirstSlideOffset), out) && SlbWriteTerminator(out) &&
         SlbCopyBytes(0, slide, out) && out.commit();
}

// The library with one more entry, whose slide is appended behind all the others.
bool writeAppended(const std::wstring& path, std::FILE* library, std::uint64_t librarySize,
                   const std::string& name, const std::string& stamp, std::FILE* slide,
                   std::uint64_t slideSize) {
  const std::uint64_t newOffset = librarySize + kSlbEntrySize;
  if (newOffset + slideSize > kLargestOffset + 1) return false;
  AcfsReplacement out;
  return out.open(path.c_str()) && SlbWriteHeader(out) && slbSeek(library, kSlbHeaderSize) &&
         SlbCopyEntries(kSlbEntrySize, 0, library, out) &&
         SlbWriteEntry(SlbEntry::make(name, stamp, static_cast<std::uint32_t>(newOffset)), out) &&
         SlbWriteTerminator(out) && SlbCopyBytes(0, library, out) && SlbCopyBytes(0, slide, out) && out.commit();
}

// The library with the found entry's slide replaced: the entries behind it move by the change in
// size, the data before and behind it is copied unchanged.
bool writeReplaced(const std::wstring& path, std::FILE* library, std::uint64_t librarySize, const SlbEntry& found,
                   const std::string& name, const std::string& stamp, std::FILE* slide, std::uint64_t slideSize) {
  const std::int64_t behindFound = slbTell(library);
  SlbEntry next;
  if (behindFound < 0 || !SlbReadEntry(library, &next)) return false;
  const bool hasNext = !next.isTerminator();
  const std::uint64_t old = found.offset();
  const std::uint64_t oldSize = hasNext ? std::uint64_t(next.offset()) - old : librarySize - old;
  if (old > librarySize || (hasNext && next.offset() < old) || old + oldSize > librarySize) return false;
  if (librarySize - oldSize + slideSize > kLargestOffset + 1) return false;

  SlbEntry replaced = found;
  replaced.setName(name);
  replaced.setStamp(stamp);
  AcfsReplacement out;
  if (!out.open(path.c_str()) || !slbSeek(library, 0) ||
      !slbCopyRange(static_cast<std::uint64_t>(behindFound) - kSlbEntrySize, library, out) ||
      !SlbWriteEntry(replaced, out) || !slbSeek(library, static_cast<std::uint64_t>(behindFound)))
    return false;
  if (hasNext) {
    const std::uint32_t adjust = static_cast<std::uint32_t>(slideSize - oldSize);
    if (!SlbCopyEntries(adjust, 0, library, out)) return false;
  } else if (!SlbReadEntry(library, &next)) {
    return false;
  }
  const std::int64_t dataStart = slbTell(library);
  if (dataStart < 0 || old < static_cast<std::uint64_t>(dataStart)) return false;
  if (!SlbWriteTerminator(out) || !slbCopyRange(old - dataStart, library, out) || !SlbCopyBytes(0, slide, out))
    return false;
  if (hasNext && old + oldSize < librarySize &&
      !(slbSeek(library, old + oldSize) && SlbCopyBytes(0, library, out)))
    return false;
  return out.commit();
}

int putSlide(int mode, const std::wstring& lib, const std::wstring& sld, const std::string& base, std::string* result) {
  const std::string letters = mode == kSlbPutWithLetters ? randomSuffixLetters() : std::string();
  const std::string name = base + letters;
  // A longer name would run into the stamp.
  if (name.size() > kSlbMaxNameLength) return 0;
  *result = letters;
  const std::string stamp = values::MakeDateName();

  SlbFile slide = openSlbFile(slidePath(sld), L"rb");
  if (!slide) return 0;
  const std::int64_t slideSize = slbFileSize(slide.get());
  if (slideSize < 0) return 0;

  const std::wstring path = libraryPath(lib);
  SlbFile library = openSlbFile(path, L"rb");
  if (!library) {
    // A library that is there but cannot be read is never replaced by a new one.
    if (acfsExists(path.c_str())) return 0;
    return writeNewLibrary(path, name, stamp, slide.get()) ? 1 : 0;
  }
  const std::int64_t librarySize = slbFileSize(library.get());
  SlbEntry found;
  const int search = SlbFindSlide(base, library.get(), &found);
  if (search == 2 || librarySize < 0) return 0;
  if (search == 0)
    return writeAppended(path, library.get(), librarySize, name, stamp, slide.get(), slideSize) ? 1 : 0;

  if (mode == kSlbPutWithLetters)
    *result = "(\"" + letters + "\"\"" + found.name().substr(base.size()) + "\")";
  return writeReplaced(path, library.get(), librarySize, found, name, stamp, slide.get(), slideSize) ? 1 : 0;
}

int deleteSlide(const std::wstring& lib, const std::string& base, std::string* result) {
  const std::wstring path = libraryPath(lib);
  SlbFile library = openSlbFile(path, L"rb");
  if (!library) return 0;
  const std::int64_t librarySize = slbFileSize(library.get());
  SlbEntry found;
  if (librarySize < 0 || SlbFindSlide(base, library.get(), &found) != 1) return 0;
  *result = found.name().substr(base.size());

  const std::int64_t behindFound = slbTell(library.get());
  SlbEntry next;
  if (behindFound < 0 || !SlbReadEntry(library.get(), &next)) return 0;
  const bool hasNext = !next.isTerminator();
  const std::uint64_t old = found.offset();
  const std::uint64_t oldSize = hasNext ? std::uint64_t(next.offset()) - old : 0;
  if (old > static_cast<std::uint64_t>(librarySize) || (hasNext && next.offset() < old) ||
      old + oldSize > static_cast<std::uint64_t>(librarySize))
    return 0;

  AcfsReplacement out;
  const std::uint64_t entriesBefore = static_cast<std::uint64_t>(behindFound) - kSlbHeaderSize - kSlbEntrySize;
  if (!out.open(path.c_str()) || !SlbWriteHeader(out) || !slbSeek(library.get(), kSlbHeaderSize)) return 0;
  // A count of 0 would mean every entry, not none.
  if (entriesBefore > 0 && !SlbCopyEntries(static_cast<std::uint32_t>(-kSlbEntrySize), entriesBefore,
                                           library.get(), out))
    return 0;
  if (!slbSeek(library.get(), static_cast<std::uint64_t>(behindFound))) return 0;
  if (hasNext) {
    const std::uint32_t adjust = static_cast<std::uint32_t>(-(oldSize + kSlbEntrySize));
    if (!SlbCopyEntries(adjust, 0, library.get(), out)) return 0;
  } else if (!SlbReadEntry(library.get(), &next)) {
    return 0;
  }
  const std::int64_t dataStart = slbTell(library.get());
  if (dataStart < 0 || old < static_cast<std::uint64_t>(dataStart)) return 0;
  if (!SlbWriteTerminator(out) || !slbCopyRange(old - dataStart, library.get(), out)) return 0;
  if (hasNext && old + oldSize < static_cast<std::uint64_t>(librarySize) &&
      !(slbSeek(library.get(), old + oldSize) && SlbCopyBytes(0, library.get(), out)))
    return 0;
  return out.commit() ? 1 : 0;
}

}  // namespace

int SlbEdit(int mode, const std::wstring& lib, const std::wstring& sld, const std::wstring& newname,
            std::string* result) {
  result->clear();
  const std::string base = memberName(sld);
  // No slide has an empty name: the search would take the first entry it meets.
  if (base.empty()) return 0;
  switch (mode) {
    case kSlbRename:
      return renameSlide(lib, base, newname, result);
    case kSlbPut:
    case kSlbPutWithLetters:
      return putSlide(mode, lib, sld, base, result);
    case kSlbDelete:
      return deleteSlide(lib, base, result);
    default:
      return 0;
  }
}

}  // namespace zyn::slides
