// Arguments and result lists of the file functions.
#include "lisp/files/file_arguments.h"

#include <cmath>

#include "acedads.h"
#include "acutads.h"

namespace files {

namespace {

std::optional<std::int32_t> truncatedReal(double value) {
  const double whole = std::trunc(value);
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return std::nullopt;
  return static_cast<std::int32_t>(whole);
}

bool isSupplementary(wchar_t c) { return static_cast<std::uint32_t>(c) > 0xFFFF; }

}  // namespace

const ACHAR* stringArgument(const resbuf* node) {
  if (node == nullptr || node->restype != RTSTR) return nullptr;
  return node->resval.rstring ? node->resval.rstring : L"";
}

std::optional<std::int32_t> truncatedNumber(const resbuf* node) {
  if (node == nullptr) return std::nullopt;
  if (node->restype == RTLONG) return node->resval.rlong;
  return shortOrRealNumber(node);
}

std::optional<std::int32_t> shortOrRealNumber(const resbuf* node) {
  if (node == nullptr) return std::nullopt;
  if (node->restype == RTSHORT) return node->resval.rint;
  if (node->restype == RTREAL) return truncatedReal(node->resval.rreal);
  return std::nullopt;
}

std::size_t utf16Length(const std::wstring& text) {
  std::size_t units = 0;
  for (wchar_t c : text) units += isSupplementary(c) ? 2 : 1;
  return units;
}

std::wstring utf16Prefix(const std::wstring& text, std::size_t units) {
  std::size_t used = 0;
  std::size_t kept = 0;
  for (; kept < text.size(); ++kept) {
    const std::size_t width = isSupplementary(text[kept]) ? 2 : 1;
    if (used + width > units) break;
    used += width;
  }
  return text.substr(0, kept);
}

FileResultList::~FileResultList() {
  if (head_ != nullptr) acutRelRb(head_);
}

void FileResultList::append(resbuf* node) {
  if (node == nullptr) return;
  if (tail_ == nullptr) {
    head_ = node;
  } else {
    tail_->rbnext = node;
  }
  tail_ = node;
}

void FileResultList::addString(const ACHAR* text) {
  resbuf* node = acutNewRb(RTSTR);
  if (node == nullptr) return;
  node->resval.rstring = acutNewString(text ? text : L"");
  append(node);
}

void FileResultList::addReal(double value) {
  resbuf* node = acutNewRb(RTREAL);
  if (node == nullptr) return;
  node->resval.rreal = value;
  append(node);
}

void FileResultList::beginList() { append(acutNewRb(RTLB)); }

void FileResultList::endList() { append(acutNewRb(RTLE)); }

void FileResultList::returnToLisp() const {
  if (head_ != nullptr) acedRetList(head_);
}

}  // namespace files
