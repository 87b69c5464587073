// Extracting one slide of a library into a slide file.
#include <cstdint>
#include <string>

#include "acfsreplace.h"
#include "lisp/slides/entry_names.h"
#include "lisp/slides/library_format.h"
#include "lisp/slides/library_operations.h"
#include "lisp/slides/slide_text.h"

namespace zyn::slides {

int SlbExtract(const std::wstring& lib, const std::wstring& sld) {
  const std::wstring upperSld = upperCased(sld.c_str());
  const std::string base = narrowText(FileBaseName(upperSld).c_str());
  if (base.empty()) return 0;
  SlbFile library = openSlbFile(lib + L".SLB", L"rb");
  if (!library) return 0;
  SlbEntry found;
  if (SlbFindSlide(base, library.get(), &found) != 1) return 0;
  // A member whose name is a path is no slide this module hands out.
  if (!isPlainSlideName(found.name())) return 0;

  // The slide runs to the next entry's offset; the last one, to the end of the file.
  SlbEntry next;
  if (!SlbReadEntry(library.get(), &next)) return 0;
  const bool toEnd = next.isTerminator();
  const std::uint64_t start = found.offset();
  if (!toEnd && next.offset() < start) return 0;
  const std::uint64_t length = toEnd ? 0 : next.offset() - start;
  // The data lies behind the terminator and within the file.
  SlbEntry entry = next;
  while (!entry.isTerminator())
    if (!SlbReadEntry(library.get(), &entry)) return 0;
  const std::int64_t dataStart = slbTell(library.get());
  const std::int64_t size = slbFileSize(library.get());
  if (dataStart < 0 || size < 0 || start < static_cast<std::uint64_t>(dataStart) ||
      start >= static_cast<std::uint64_t>(size))
    return 0;

  AcfsReplacement out;
  if (!out.open((upperSld + L".SLD").c_str()) || !slbSeek(library.get(), start)) return 0;
  const bool copied = toEnd ? SlbCopyBytes(0, library.get(), out) : slbCopyRange(length, library.get(), out);
  if (!copied) return 0;
  return out.commit() ? 1 : 0;
}

}  // namespace zyn::slides
