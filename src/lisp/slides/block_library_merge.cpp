// blmerge: the slides of one block library that another does not hold yet, appended to it under
// the next free numbers, with their drawings copied under the new names.
#include "lisp/slides/block_library_merge.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "acedads.h"
#include "acfileio.h"
#include "acfsreplace.h"
#include "acutads.h"
#include "common/arguments.h"
#include "common/result_chain.h"
#include "lisp/files/path_exists.h"
#include "lisp/slides/entry_names.h"
#include "lisp/slides/library_format.h"
#include "lisp/slides/slide_text.h"
#include "lisp/slides/slides_functions.h"

namespace zyn::slides {

using zyn::common::stringArgument;
using zyn::common::ResultChain;

namespace {

constexpr long kLargestNumber = 999999999;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number from character 2 (its leading digits), and whether any digit was there.
long numberOf(const std::string& name, bool* hasDigits) {
  long number = 0;
  std::size_t i = 2;
  for (; i < name.size() && isDigit(name[i]); ++i) number = std::min(number * 10 + (name[i] - '0'), kLargestNumber);
  *hasDigits = i > 2;
  return number;
}

// The merge in progress: both libraries open, the result pairs.
class Merge {
 public:
  Merge(std::wstring target, std::wstring source, char category)
      : target_(std::move(target)), source_(std::move(source)), category_(category) {}

  // False when a library cannot be opened or the source is not a library.
  bool open() {
    targetLib_ = target_ + L"ZYN.SLB";
    const std::wstring sourceLib = source_ + L"ZYN.SLB";
    if (!files::PathExists(targetLib_.c_str()) && !createEmptyLibrary()) return false;
    targetFile_ = openSlbFile(targetLib_, L"rb");
    sourceFile_ = openSlbFile(sourceLib, L"rb");
    return targetFile_ && sourceFile_ && SlbReadHeader(sourceFile_.get());
  }

  // Every source entry in directory order. False when a slide that the target lacks was not
  // taken up (its drawing or the library rewrite failed).
  bool run() {
    bool allTaken = true;
    std::int64_t position = slbTell(sourceFile_.get());
    SlbEntry entry;
    while (position >= 0 && slbSeek(sourceFile_.get(), static_cast<std::uint64_t>(position)) &&
           SlbReadEntry(sourceFile_.get(), &entry) && !entry.isTerminator()) {
      position += kSlbEntrySize;
      SlbEntry next;
      const bool last = !SlbReadEntry(sourceFile_.get(), &next) || next.isTerminator();
      const Step step = takeUp(entry, last ? nullptr : &next);
      if (step == Step::kNotTaken) allTaken = false;
      if (step == Step::kStop) return false;
    }
    return allTaken;
  }

  void returnPairs() const { pairs_.returnToLisp(); }

  // Lets the source folder's files go: the libraries must be closed first.
  void close() {
    targetFile_.reset();
    sourceFile_.reset();
  }

 private:
  enum class Step { kTaken, kAlreadyThere, kNotTaken, kStop };

  bool createEmptyLibrary() {
    unsigned char bytes[kSlbHeaderSize + kSlbEntrySize] = {};
    std::copy(kSlbHeader, kSlbHeader + kSlbHeaderSize, bytes);
    return acfsReplaceFile(targetLib_.c_str(), bytes, sizeof bytes);
  }

  Step takeUp(const SlbEntry& entry, const SlbEntry* next) {
    std::rewind(targetFile_.get());
    const int stamp = SlbFindStamp(entry.stamp(), targetFile_.get());
    // A target that is no library takes nothing: the slide is skipped, but it is not in the target.
    if (stamp == 2) return Step::kNotTaken;
    if (stamp == 1) return Step::kAlreadyThere;
    std::string newName;
    std::rewind(targetFile_.get());
    if (SlbNextName(&newName, entry.name(), category_, targetFile_.get()) != 1) return Step::kNotTaken;
    // Both names become drawing names in their folders; a path in either is refused.
    if (!isPlainSlideName(entry.name()) || !isPlainSlideName(newName)) return Step::kNotTaken;
    pairs_.beginList();
    pairs_.addString(wideText(SlbShortName(entry.name())));
    pairs_.addString(wideText(SlbShortName(newName)));
    pairs_.endList();
    // A longer name would not fit the entry.
    if (newName.size() > kSlbMaxNameLength) return Step::kNotTaken;

    // The drawing is written in full first but takes its place only after the library has taken
    // the slide, so that a failed step leaves neither a drawing nor a slide behind.
    SlbFile fromDrawing = openSlbFile(source_ + wideText(entry.name()) + L".DWG", L"rb");
    AcfsReplacement toDrawing;
    if (!fromDrawing || !toDrawing.open((target_ + wideText(newName) + L".DWG").c_str()) ||
        !SlbCopyBytes(0, fromDrawing.get(), toDrawing))
      return Step::kNotTaken;
    if (!appendSlide(entry, next, newName)) return Step::kStop;
    const bool drawingInPlace = toDrawing.commit();
    targetFile_ = openSlbFile(targetLib_, L"rb");
    if (!targetFile_) return Step::kStop;
    return drawingInPlace ? Step::kTaken : Step::kNotTaken;
  }

  // The target with one more entry and the source slide's bytes behind all of its data.
  bool appendSlide(const SlbEntry& entry, const SlbEntry* next, const std::string& newName) {
    std::FILE* target = targetFile_.get();
    std::FILE* source = sourceFile_.get();
    const std::int64_t targetSize = slbFileSize(target);
    const std::uint64_t start = entry.offset();
    if (targetSize < 0 || (next != nullptr && next->offset() < start)) return false;
    const std::uint64_t length = next != nullptr ? next->offset() - start : 0;
    const std::uint64_t newOffset = static_cast<std::uint64_t>(targetSize) + kSlbEntrySize;
    if (newOffset > 0xFFFFFFFFu) return false;

    AcfsReplacement out;
    if (!out.open(targetLib_.c_str()) || !SlbWriteHeader(out) || !slbSeek(target, kSlbHeaderSize) ||
        !SlbCopyEntries(kSlbEntrySize, 0, target, out) ||
        !SlbWriteEntry(SlbEntry::make(newName, entry.stamp(), static_cast<std::uint32_t>(newOffset)), out) ||
        !SlbWriteTerminator(out) || !SlbCopyBytes(0, target, out) || !slbSeek(source, start))
      return false;
    const bool copied = next == nullptr ? SlbCopyBytes(0, source, out) : slbCopyRange(length, source, out);
    if (!copied) return false;
    return out.commit();
  }

  std::wstring target_, source_, targetLib_;
  char category_;
  SlbFile targetFile_, sourceFile_;
  ResultChain pairs_;
};

// Every file directly in the folder; its subfolders stay.
void deleteFilesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  AcfsFindData found;
  AcfsFind* search = acfsFindFirst((folder + L"*").c_str(), &found);
  if (search == nullptr) return;
  do {
    if (!found.isFolder) names.push_back(found.name);
  } while (acfsFindNext(search, &found));
  acfsFindClose(search);
  for (const std::wstring& name : names) acfsRemove((folder + name).c_str());
}

}  // namespace

int SlbFindStamp(const std::string& stamp, std::FILE* file) {
  if (!SlbReadHeader(file)) return 2;
  if (stamp.empty()) return 0;
  SlbEntry entry;
  while (SlbReadEntry(file, &entry) && !entry.isTerminator())
    if (entry.stamp() == stamp) return 1;
  return 0;
}

int SlbNextName(std::string* out, const std::string& name, char category, std::FILE* file) {
  if (!SlbReadHeader(file)) return 0;
  // The suffix never reaches back into characters 0 and 1.
  const bool hasSuffix = !name.empty() && static_cast<unsigned char>(name.back()) >= 'A';
  const std::string suffix = hasSuffix && name.size() > 2 ? name.substr(std::max<std::size_t>(2, name.size() - 3))
                                                          : std::string();
  std::string start = name.substr(0, 2);
  start.resize(2, '\0');
  if (category != 0) start[1] = category;

  long largest = -1;
  SlbEntry entry;
  while (SlbReadEntry(file, &entry) && !entry.isTerminator()) {
    const std::string other = entry.name();
    if (other.size() < 2 || other[1] != start[1]) continue;
    // A number that reads as 0 without a "0" at character 2 is no number.
    bool hasDigits = false;
    const long number = numberOf(other, &hasDigits);
    if (!hasDigits) continue;
    largest = std::max(largest, number);
  }
  *out = start + std::to_string(largest + 1) + suffix;
  return 1;
}

std::string SlbShortName(const std::string& name) {
  if (name.size() < 2) return std::string();
  bool hasDigits = false;
  return name.substr(1, 1) + std::to_string(numberOf(name, &hasDigits));
}

// (blmerge target source [category] [delete]): folders that end in a backslash.
int lsp_blmerge(resbuf* args) {
  const ACHAR* target = stringArgument(args);
  const ACHAR* source = target ? stringArgument(args->rbnext) : nullptr;
  if (source == nullptr) return RTNORM;
  const resbuf* rest = args->rbnext->rbnext;
  char category = 0;
  if (const ACHAR* categoryText = stringArgument(rest)) {
    const std::string narrow = narrowText(categoryText);
    if (!narrow.empty()) category = narrow[0];
    rest = rest->rbnext;
  }
  const bool deleteSource = rest != nullptr && rest->restype != RTNIL;

  acutPrintf(L"\n正在进行图库合并, 请稍候 . . .");
  Merge merge(target, source, category);
  if (merge.open()) {
    const bool allTaken = merge.run();
    merge.close();
    merge.returnPairs();
    // The source goes only when each of its slides is in the target now.
    if (deleteSource && allTaken) deleteFilesIn(source);
  }
  acutPrintf(L"\n图库合并已完成.");
  return RTNORM;
}

}  // namespace zyn::slides
