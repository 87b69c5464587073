// The framework's wide string class for the module (afxstr.h).
#include "afxstr.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {

// A position or count clamped to 0 .. limit.
std::size_t clamped(int value, std::size_t limit) {
  if (value <= 0) return 0;
  return std::min(static_cast<std::size_t>(value), limit);
}

int signOf(int value) { return (value > 0) - (value < 0); }

}  // namespace

CString::CString(const wchar_t* text) : text_(text ? text : L"") {}

CString::CString(const wchar_t* text, int length) {
  if (text && length > 0) text_.assign(text, static_cast<std::size_t>(length));
}

CString::CString(wchar_t ch, int repeat) {
  if (repeat > 0) text_.assign(static_cast<std::size_t>(repeat), ch);
}

CString& CString::operator=(const wchar_t* text) {
  // Assigning a pointer into this very text is allowed: assign copies before it replaces.
  text_.assign(text ? text : L"");
  return *this;
}

CString& CString::operator=(wchar_t ch) {
  text_.assign(1, ch);
  return *this;
}

wchar_t CString::GetAt(int index) const {
  if (index < 0 || index >= GetLength()) return L'\0';
  return text_[static_cast<std::size_t>(index)];
}

void CString::SetAt(int index, wchar_t ch) {
  if (index < 0 || index >= GetLength()) return;
  text_[static_cast<std::size_t>(index)] = ch;
}

CString& CString::operator+=(const wchar_t* text) {
  if (text) text_.append(text);
  return *this;
}

CString& CString::operator+=(const CString& text) {
  text_.append(text.text_);
  return *this;
}

CString& CString::operator+=(wchar_t ch) {
  text_.push_back(ch);
  return *this;
}

CString operator+(const CString& a, const CString& b) {
  CString sum(a);
  sum += b;
  return sum;
}

CString operator+(const CString& a, const wchar_t* b) {
  CString sum(a);
  sum += b;
  return sum;
}

CString operator+(const wchar_t* a, const CString& b) {
  CString sum(a);
  sum += b;
  return sum;
}

CString operator+(const CString& a, wchar_t b) {
  CString sum(a);
  sum += b;
  return sum;
}

int CString::Compare(const wchar_t* other) const { return signOf(text_.compare(other ? other : L"")); }

int CString::CompareNoCase(const wchar_t* other) const {
  const wchar_t* a = text_.c_str();
  const wchar_t* b = other ? other : L"";
  for (;; ++a, ++b) {
    const std::wint_t ca = std::towupper(static_cast<std::wint_t>(*a));
    const std::wint_t cb = std::towupper(static_cast<std::wint_t>(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

CString CString::Left(int count) const {
  return CString(text_.c_str(), static_cast<int>(clamped(count, text_.size())));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  const std::size_t from = clamped(first, text_.size());
  const std::size_t n = clamped(count, text_.size() - from);
  return CString(text_.c_str() + from, static_cast<int>(n));
}

CString CString::Right(int count) const {
  const std::size_t n = clamped(count, text_.size());
  return CString(text_.c_str() + (text_.size() - n), static_cast<int>(n));
}

int CString::Find(wchar_t ch, int start) const {
  if (start < 0 || start > GetLength()) return -1;
  const std::size_t at = text_.find(ch, static_cast<std::size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* text, int start) const {
  if (start < 0 || start > GetLength()) return -1;
  const std::size_t at = text_.find(text ? text : L"", static_cast<std::size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const {
  const std::size_t at = text_.rfind(ch);
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

void CString::MakeUpper() {
  for (wchar_t& c : text_) c = static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c)));
}

void CString::MakeLower() {
  for (wchar_t& c : text_) c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
}

wchar_t* CString::GetBuffer(int minLength) {
  // The string's own terminator follows the room, so the caller's terminator may go there.
  const std::size_t room = std::max(static_cast<std::size_t>(std::max(minLength, 0)), text_.size());
  text_.resize(room, L'\0');
  return text_.data();
}

void CString::ReleaseBuffer(int newLength) {
  const std::size_t length =
      newLength < 0 ? std::wcslen(text_.c_str()) : std::min(static_cast<std::size_t>(newLength), text_.size());
  text_.resize(length);
}
