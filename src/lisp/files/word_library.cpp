// (getword1 file [category]): the category names of a word library, or the words of one.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "acfileio.h"
#include "common/arguments.h"
#include "common/result_chain.h"
#include "lisp/files/files_functions.h"
#include "lisp/files/word_library.h"
#include "zyn_kernal.h"

namespace zyn::files {

using zyn::common::ResultChain;
using zyn::common::stringArgument;

namespace {

constexpr std::size_t kEntries = 50;
constexpr std::size_t kEntrySize = 24;
constexpr std::size_t kDirectorySize = kEntries * kEntrySize;
constexpr std::size_t kNameOffset = 2;
constexpr std::size_t kNameSize = 18;
constexpr std::size_t kBlockOffsetAt = 20;
constexpr std::size_t kSlots = 100;
constexpr std::size_t kSlotSize = 17;
constexpr std::size_t kBlockSize = kSlots * kSlotSize;
constexpr std::int16_t kInUse = 2;  // a use field of 2 or more

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::int32_t littleEndian(const unsigned char* bytes, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;) value = (value << 8) | bytes[i];
  if (width == 2) return static_cast<std::int16_t>(value);
  return static_cast<std::int32_t>(value);
}

// A NUL-terminated text in a field of its own size; a field without a NUL ends with the field.
std::string_view fieldText(const unsigned char* field, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(field);
  const void* nul = std::memchr(text, '\0', size);
  return std::string_view(text, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : size);
}

class Directory {
 public:
  bool read(std::FILE* file) { return std::fread(bytes_.data(), 1, kDirectorySize, file) == kDirectorySize; }
  bool inUse(std::size_t entry) const { return littleEndian(at(entry), 2) >= kInUse; }
  std::string_view name(std::size_t entry) const { return fieldText(at(entry) + kNameOffset, kNameSize); }
  std::int32_t blockOffset(std::size_t entry) const { return littleEndian(at(entry) + kBlockOffsetAt, 4); }

 private:
  const unsigned char* at(std::size_t entry) const { return bytes_.data() + entry * kEntrySize; }
  std::array<unsigned char, kDirectorySize> bytes_{};
};

void listCategories(const Directory& directory, std::vector<std::string>* texts) {
  for (std::size_t entry = 0; entry < kEntries; ++entry)
    if (directory.inUse(entry)) texts->emplace_back(directory.name(entry));
}

// The words of the first category in use of that name; nothing when none has it or its block
// does not lie whole inside the file.
void listWords(std::FILE* file, const Directory& directory, const std::string& category,
               std::vector<std::string>* texts) {
  std::size_t found = 0;
  while (found < kEntries && !(directory.inUse(found) && directory.name(found) == category)) ++found;
  if (found == kEntries) return;
  const std::int32_t offset = directory.blockOffset(found);
  if (offset < 0 || std::fseek(file, offset, SEEK_SET) != 0) return;
  std::array<unsigned char, kBlockSize> block{};
  if (std::fread(block.data(), 1, kBlockSize, file) != kBlockSize) return;
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    const std::string_view word = fieldText(block.data() + slot * kSlotSize, kSlotSize);
    if (word.empty()) break;
    texts->emplace_back(word);
  }
}

}  // namespace

bool readWordLibrary(std::FILE* file, const std::string* category, std::vector<std::string>* texts) {
  Directory directory;
  if (!directory.read(file)) return false;
  if (category == nullptr) {
    listCategories(directory, texts);
  } else {
    listWords(file, directory, *category, texts);
  }
  return true;
}

int lsp_getword1(resbuf* args) {
  const ACHAR* fileName = stringArgument(args);
  if (fileName == nullptr) return RTNORM;
  const resbuf* categoryNode = args->rbnext;
  const ACHAR* category = stringArgument(categoryNode);
  if (categoryNode != nullptr && category == nullptr) return RTNORM;

  File file(acfsOpen(fileName, L"rb"));
  if (!file) return RTNORM;
  std::vector<std::string> texts;
  const std::string narrowCategory = category ? TAString(category).c_str() : "";
  readWordLibrary(file.get(), category ? &narrowCategory : nullptr, &texts);
  ResultChain list;
  for (const std::string& text : texts) list.addString(TUString(text.data(), text.size()).c_str());
  list.returnToLisp();
  return RTNORM;
}

}  // namespace zyn::files
