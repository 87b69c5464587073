// The slide library format: the header, the directory entries, and the copies of byte ranges that
// every rewrite of a library is made of.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "adsdef.h"

class AcfsReplacement;

namespace zyn::slides {

inline constexpr std::size_t kSlbHeaderSize = 32;
inline constexpr std::size_t kSlbEntrySize = 36;
inline constexpr std::size_t kSlbNameFieldSize = 32;
// Bytes 0 to 9 of an entry this module writes hold the name and its NUL, bytes 10 to 24 the stamp.
inline constexpr std::size_t kSlbMaxNameLength = 9;
inline constexpr std::size_t kSlbStampAt = 10;
inline constexpr std::size_t kSlbStampFieldSize = 15;
// Offset of the first slide of a library that holds one: header, one entry, terminator.
inline constexpr std::uint32_t kSlbFirstSlideOffset = kSlbHeaderSize + 2 * kSlbEntrySize;

extern const unsigned char kSlbHeader[kSlbHeaderSize];

// One 36-byte directory entry as it lies in the file.
struct SlbEntry {
  unsigned char bytes[kSlbEntrySize] = {};

  // The terminator is recognised by its first byte alone; other programs may fill the rest.
  bool isTerminator() const { return bytes[0] == 0; }
  // The NUL-terminated name from byte 0, never beyond the 32-byte name field.
  std::string name() const;
  // The NUL-terminated stamp from byte 10, never beyond the name field.
  std::string stamp() const;
  std::uint32_t offset() const;
  void setOffset(std::uint32_t offset);
  // Bytes 0 to 9: the name (at most 9 bytes) padded with zero bytes.
  void setName(const std::string& name);
  // Bytes 10 to 24: the stamp (at most 14 bytes) padded with zero bytes.
  void setStamp(const std::string& stamp);

  // A new entry with every byte beyond name, stamp and offset zero.
  static SlbEntry make(const std::string& name, const std::string& stamp, std::uint32_t offset);
};

struct SlbFileCloser {
  void operator()(std::FILE* file) const;
};
using SlbFile = std::unique_ptr<std::FILE, SlbFileCloser>;

// Opens through the host's file calls (null when that fails).
SlbFile openSlbFile(const std::wstring& path, const ACHAR* mode);

// Reads 32 bytes from the current position; true when they are the library header.
bool SlbReadHeader(std::FILE* file);
// Reads one entry from the current position; false on a short read.
bool SlbReadEntry(std::FILE* file, SlbEntry* entry);

// Whether an entry's name is the searched name, or the searched name followed by anything but
// a decimal digit (so XA1 finds XA1 and XA1QWE, never XA12).
bool SlbNameMatches(const std::string& entryName, const std::string& searched);

// From the start of the file: 2 when the header is wrong, 1 when an entry matches (in *entry,
// the file just behind it), 0 when none does (the terminator or a short read came first).
int SlbFindSlide(const std::string& name, std::FILE* file, SlbEntry* entry);
// From the start of the file: the number of entries whose category (second character) is that of
// code; 0 when the header is wrong.
int SlbCountCategory(const std::string& code, std::FILE* file);

// Copies count bytes from the current position of one file to the replacement; a count of 0
// copies up to the end of the source. False when a write fails, a read fails, or an exact count
// falls short (the library claims more bytes than it has).
bool SlbCopyBytes(std::uint64_t count, std::FILE* from, AcfsReplacement& to);
// Copies exactly count bytes (none for 0); false as for SlbCopyBytes.
bool slbCopyRange(std::uint64_t count, std::FILE* from, AcfsReplacement& to);
// Copies entries from the current position with their offsets raised by adjust (32-bit
// wrap-around). A count of 0 copies up to the terminator, which is read but not written, and
// fails when no terminator comes; a nonzero count is the number of bytes of entries.
bool SlbCopyEntries(std::uint32_t adjust, std::uint64_t count, std::FILE* from, AcfsReplacement& to);

bool SlbWriteHeader(AcfsReplacement& to);
bool SlbWriteEntry(const SlbEntry& entry, AcfsReplacement& to);
// This module writes the terminator as 36 zero bytes.
bool SlbWriteTerminator(AcfsReplacement& to);

// The file-name part of a path, without folder and extension.
std::wstring FileBaseName(const std::wstring& path);

// The size of an open file, its position left where it was; -1 when it cannot be told.
std::int64_t slbFileSize(std::FILE* file);
bool slbSeek(std::FILE* file, std::uint64_t position);
std::int64_t slbTell(std::FILE* file);

}  // namespace zyn::slides
