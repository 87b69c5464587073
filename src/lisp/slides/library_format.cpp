// Reading and writing the parts of a slide library; the slides' data is copied by the host's
// replacement, file to file, without passing through the module.
#include "lisp/slides/library_format.h"

#include <cstdint>
#include <cstring>

#include "acfileio.h"
#include "acfsreplace.h"

namespace zyn::slides {

const unsigned char kSlbHeader[kSlbHeaderSize] = {'A', 'u', 't', 'o', 'C', 'A', 'D', ' ', 'S', 'l', 'i',
                                                  'd', 'e', ' ', 'L', 'i', 'b', 'r', 'a', 'r', 'y', ' ',
                                                  '1', '.', '0', 0x0D, 0x0A, 0x1A, 0, 0, 0, 0};

namespace {

std::string boundedText(const unsigned char* from, std::size_t room) {
  const void* nul = std::memchr(from, 0, room);
  const std::size_t length = nul ? static_cast<const unsigned char*>(nul) - from : room;
  return std::string(reinterpret_cast<const char*>(from), length);
}

void putPadded(unsigned char* field, std::size_t room, const std::string& text) {
  std::memset(field, 0, room);
  std::memcpy(field, text.data(), text.size() < room ? text.size() : room);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string SlbEntry::name() const { return boundedText(bytes, kSlbNameFieldSize); }

std::string SlbEntry::stamp() const { return boundedText(bytes + kSlbStampAt, kSlbNameFieldSize - kSlbStampAt); }

std::uint32_t SlbEntry::offset() const {
  const unsigned char* p = bytes + kSlbNameFieldSize;
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void SlbEntry::setOffset(std::uint32_t offset) {
  unsigned char* p = bytes + kSlbNameFieldSize;
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(offset >> (8 * i));
}

// The name keeps its NUL inside bytes 0 to 9, whatever the caller passed.
void SlbEntry::setName(const std::string& name) {
  putPadded(bytes, kSlbMaxNameLength + 1, name.substr(0, kSlbMaxNameLength));
}

void SlbEntry::setStamp(const std::string& stamp) {
  putPadded(bytes + kSlbStampAt, kSlbStampFieldSize, stamp.substr(0, kSlbStampFieldSize - 1));
}

SlbEntry SlbEntry::make(const std::string& name, const std::string& stamp, std::uint32_t offset) {
  SlbEntry entry;
  entry.setName(name);
  entry.setStamp(stamp);
  entry.setOffset(offset);
  return entry;
}

void SlbFileCloser::operator()(std::FILE* file) const {
  if (file != nullptr) std::fclose(file);
}

SlbFile openSlbFile(const std::wstring& path, const ACHAR* mode) { return SlbFile(acfsOpen(path.c_str(), mode)); }

bool SlbReadHeader(std::FILE* file) {
  unsigned char header[kSlbHeaderSize];
  if (std::fread(header, 1, sizeof header, file) != sizeof header) return false;
  return std::memcmp(header, kSlbHeader, sizeof header) == 0;
}

bool SlbReadEntry(std::FILE* file, SlbEntry* entry) {
  return std::fread(entry->bytes, 1, kSlbEntrySize, file) == kSlbEntrySize;
}

bool SlbNameMatches(const std::string& entryName, const std::string& searched) {
  if (entryName.size() < searched.size() || entryName.compare(0, searched.size(), searched) != 0) return false;
  return entryName.size() == searched.size() || !isDigit(entryName[searched.size()]);
}

int SlbFindSlide(const std::string& name, std::FILE* file, SlbEntry* entry) {
  if (!SlbReadHeader(file)) return 2;
  while (SlbReadEntry(file, entry)) {
    if (entry->isTerminator()) return 0;
    if (SlbNameMatches(entry->name(), name)) return 1;
  }
  *entry = SlbEntry{};
  return 0;
}

int SlbCountCategory(const std::string& code, std::FILE* file) {
  if (code.size() < 2 || !SlbReadHeader(file)) return 0;
  int count = 0;
  SlbEntry entry;
  while (SlbReadEntry(file, &entry) && !entry.isTerminator()) {
    const std::string name = entry.name();
    if (name.size() >= 2 && name[1] == code[1]) ++count;
  }
  return count;
}

bool SlbCopyBytes(std::uint64_t count, std::FILE* from, AcfsReplacement& to) {
  const bool toEnd = count == 0;
  std::uint64_t copied = 0;
  if (!to.appendFrom(from, toEnd ? UINT64_MAX : count, &copied)) return false;
  return toEnd || copied == count;
}

bool slbCopyRange(std::uint64_t count, std::FILE* from, AcfsReplacement& to) {
  return count == 0 || SlbCopyBytes(count, from, to);
}

bool SlbCopyEntries(std::uint32_t adjust, std::uint64_t count, std::FILE* from, AcfsReplacement& to) {
  const bool toTerminator = count == 0;
  std::uint64_t entries = count / kSlbEntrySize;
  SlbEntry entry;
  while (toTerminator || entries > 0) {
    if (!SlbReadEntry(from, &entry)) return false;
    if (toTerminator && entry.isTerminator()) return true;
    entry.setOffset(entry.offset() + adjust);
    if (!SlbWriteEntry(entry, to)) return false;
    if (!toTerminator) --entries;
  }
  return true;
}

bool SlbWriteHeader(AcfsReplacement& to) { return to.write(kSlbHeader, sizeof kSlbHeader); }

bool SlbWriteEntry(const SlbEntry& entry, AcfsReplacement& to) { return to.write(entry.bytes, kSlbEntrySize); }

bool SlbWriteTerminator(AcfsReplacement& to) { return SlbWriteEntry(SlbEntry{}, to); }

std::wstring FileBaseName(const std::wstring& path) {
  std::wstring name;
  acfsSplitPath(path.c_str(), nullptr, nullptr, &name, nullptr);
  return name;
}

std::int64_t slbTell(std::FILE* file) { return std::ftell(file); }

bool slbSeek(std::FILE* file, std::uint64_t position) {
  return std::fseek(file, static_cast<long>(position), SEEK_SET) == 0;
}

std::int64_t slbFileSize(std::FILE* file) {
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  if (std::fseek(file, here, SEEK_SET) != 0) return -1;
  return size;
}

}  // namespace zyn::slides
