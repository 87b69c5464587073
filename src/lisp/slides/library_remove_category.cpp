// Removing every slide of one category from a library, and their drawings.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "acfileio.h"
#include "acfsreplace.h"
#include "lisp/slides/entry_names.h"
#include "lisp/slides/library_format.h"
#include "lisp/slides/library_operations.h"
#include "lisp/slides/slide_text.h"

namespace zyn::slides {

namespace {

// A stretch of slide data that is dropped: length bytes, or the rest of the file.
struct RemovedStretch {
  std::uint64_t start;
  std::uint64_t length;
  bool toEnd;
};

// Writes the shrunk directory; fills the stretches of data to drop and the names removed.
bool writeDirectory(std::FILE* library, char category, int count, AcfsReplacement& out,
                    std::vector<RemovedStretch>* stretches, std::vector<std::string>* removedNames) {
  std::uint64_t removed = kSlbEntrySize * static_cast<std::uint64_t>(count);
  bool runOpen = false;
  SlbEntry entry;
  while (true) {
    if (!SlbReadEntry(library, &entry)) return false;
    if (entry.isTerminator()) break;
    const std::string name = entry.name();
    if (name.size() >= 2 && name[1] == category) {
      if (!runOpen) stretches->push_back({entry.offset(), 0, true});
      runOpen = true;
      removedNames->push_back(name);
      continue;
    }
    if (runOpen) {
      RemovedStretch& run = stretches->back();
      if (entry.offset() < run.start) return false;
      run.length = entry.offset() - run.start;
      run.toEnd = false;
      removed += run.length;
      runOpen = false;
    }
    entry.setOffset(static_cast<std::uint32_t>(entry.offset() - removed));
    if (!SlbWriteEntry(entry, out)) return false;
  }
  return SlbWriteTerminator(out);
}

// Copies the data behind the old terminator, leaving out the stretches.
bool writeData(std::FILE* library, const std::vector<RemovedStretch>& stretches, AcfsReplacement& out) {
  std::int64_t position = slbTell(library);
  if (position < 0) return false;
  for (const RemovedStretch& stretch : stretches) {
    if (stretch.start < static_cast<std::uint64_t>(position)) return false;
    if (!slbCopyRange(stretch.start - position, library, out)) return false;
    if (stretch.toEnd) return true;
    position = static_cast<std::int64_t>(stretch.start + stretch.length);
    if (!slbSeek(library, static_cast<std::uint64_t>(position))) return false;
  }
  return SlbCopyBytes(0, library, out);
}

}  // namespace

int SlbRemoveCategory(const std::wstring& dir, const std::wstring& lib, const std::string& code) {
  const std::wstring path = lib + L".SLB";
  SlbFile library = openSlbFile(path, L"rb");
  if (!library || code.size() < 2) return 0;
  const int count = SlbCountCategory(code, library.get());
  if (count == 0) return 0;

  std::vector<RemovedStretch> stretches;
  std::vector<std::string> removedNames;
  AcfsReplacement out;
  if (!out.open(path.c_str()) || !SlbWriteHeader(out) || !slbSeek(library.get(), kSlbHeaderSize) ||
      !writeDirectory(library.get(), code[1], count, out, &stretches, &removedNames) ||
      !writeData(library.get(), stretches, out) || !out.commit())
    return 0;

  // The drawings go only once the library no longer lists them; one that cannot be deleted stays.
  // A name that is a path (XA\..\VIC) names no drawing of the folder: nothing is deleted for it.
  library.reset();
  for (const std::string& name : removedNames)
    if (isPlainSlideName(name)) acfsRemove((dir + wideText(name) + L".DWG").c_str());
  return 1;
}

}  // namespace zyn::slides
