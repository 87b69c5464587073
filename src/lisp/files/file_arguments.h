// Reading the arguments of the file functions, and building their result lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "adsdef.h"

namespace files {

// The text of an RTSTR node (a null string taken as empty), or null for a missing node or
// another type.
const ACHAR* stringArgument(const resbuf* node);

// A number argument truncated toward zero: RTSHORT, RTLONG or RTREAL. A real outside the 32-bit
// range, NaN included, gives nothing, as does a missing node or another type.
std::optional<std::int32_t> truncatedNumber(const resbuf* node);

// The same for the functions that take only RTSHORT or RTREAL.
std::optional<std::int32_t> shortOrRealNumber(const resbuf* node);

// The number of UTF-16 code units of a text (a character above U+FFFF counts two).
std::size_t utf16Length(const std::wstring& text);
// The longest start of the text that is at most units UTF-16 code units long.
std::wstring utf16Prefix(const std::wstring& text, std::size_t units);

// A result list built node by node and handed to LISP once; it frees itself.
class FileResultList {
 public:
  FileResultList() = default;
  ~FileResultList();
  FileResultList(const FileResultList&) = delete;
  FileResultList& operator=(const FileResultList&) = delete;

  void addString(const ACHAR* text);
  void addReal(double value);
  void beginList();
  void endList();
  bool empty() const { return head_ == nullptr; }
  // acedRetList with the chain; an empty list sets no result (nil).
  void returnToLisp() const;

 private:
  void append(resbuf* node);
  resbuf* head_ = nullptr;
  resbuf* tail_ = nullptr;
};

}  // namespace files
