// The application framework's wide string class, CString, as the module and its toolkit use it.
//
// Positions and lengths count wide characters. A null text is taken as the empty text. Members
// given a position or a count outside the text clamp it to the text, so none of them reads or
// writes outside it.
#pragma once

#include <string>

class CString {
 public:
  CString() = default;
  CString(const wchar_t* text);  // NOLINT: converts implicitly, as the framework's class does
  CString(const wchar_t* text, int length);
  CString(wchar_t ch, int repeat = 1);
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const wchar_t* text);
  CString& operator=(wchar_t ch);

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  const wchar_t* GetString() const { return text_.c_str(); }
  operator const wchar_t*() const { return text_.c_str(); }

  // The character at a position; 0 outside the text.
  wchar_t GetAt(int index) const;
  wchar_t operator[](int index) const { return GetAt(index); }
  // Changes the character at a position inside the text; nothing happens outside it.
  void SetAt(int index, wchar_t ch);

  CString& operator+=(const wchar_t* text);
  CString& operator+=(const CString& text);
  CString& operator+=(wchar_t ch);
  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, const wchar_t* b);
  friend CString operator+(const wchar_t* a, const CString& b);
  friend CString operator+(const CString& a, wchar_t b);

  // Negative, zero or positive as the text sorts before, with or after the other.
  int Compare(const wchar_t* other) const;
  // The same with letter case ignored (letters are compared in upper case).
  int CompareNoCase(const wchar_t* other) const;
  friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
  friend bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }

  // The first count characters, the characters from first on (count of them), the last count.
  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;
  // The position of the first occurrence at or after start, or -1.
  int Find(wchar_t ch, int start = 0) const;
  int Find(const wchar_t* text, int start = 0) const;
  // The position of the last occurrence, or -1.
  int ReverseFind(wchar_t ch) const;

  void MakeUpper();
  void MakeLower();

  // Room for at least minLength characters and a terminator, to be written directly; the text
  // keeps its characters. ReleaseBuffer ends the writing: the text is then newLength
  // characters long, or up to the first NUL when newLength is negative.
  wchar_t* GetBuffer(int minLength = 0);
  void ReleaseBuffer(int newLength = -1);

 private:
  std::wstring text_;
};
