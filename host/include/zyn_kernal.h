// Conversion between wide text and narrow text of the system code page (the base module's
// TAString and TUString). The code page is the host's setting, GBK by default. A byte that
// does not decode becomes U+FFFD; a character the code page lacks becomes '?'.
//
//   TUString wide(narrowName);   const wchar_t* w = wide;
//   TAString narrow(wideText);   const char* n = narrow;
//
// The pointer stays valid as long as the object.
#pragma once

#include <cstddef>
#include <string>

// Narrow (system code page) to wide.
class TUString {
 public:
  explicit TUString(const char* narrow);  // null gives the empty text
  TUString(const char* narrow, std::size_t length);
  operator const wchar_t*() const { return text_.c_str(); }
  const wchar_t* c_str() const { return text_.c_str(); }
  std::size_t length() const { return text_.size(); }

 private:
  std::wstring text_;
};

// Wide to narrow (system code page).
class TAString {
 public:
  explicit TAString(const wchar_t* wide);  // null gives the empty text
  TAString(const wchar_t* wide, std::size_t length);
  operator const char*() const { return text_.c_str(); }
  const char* c_str() const { return text_.c_str(); }
  std::size_t length() const { return text_.size(); }  // in bytes

 private:
  std::string text_;
};
