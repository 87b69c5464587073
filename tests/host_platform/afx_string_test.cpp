// CString: the framework's wide string for the module, and its bounds at every edge.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "afxstr.h"

namespace {

std::wstring text(const CString& s) { return std::wstring(static_cast<const wchar_t*>(s)); }

TEST(CString, BuildsAndJoins) {
  EXPECT_EQ(text(CString()), L"");
  EXPECT_EQ(text(CString(static_cast<const wchar_t*>(nullptr))), L"") << "a null text is empty";
  EXPECT_EQ(text(CString(L"abcdef", 3)), L"abc");
  EXPECT_EQ(text(CString(L'-', 3)), L"---");
  CString s = L"C:\\R";
  s += L'\\';
  s += L"sys";
  s += CString(L";");
  EXPECT_EQ(text(s), L"C:\\R\\sys;");
  EXPECT_EQ(s.GetLength(), 9);
  EXPECT_EQ(text(L"<" + s + L">"), L"<C:\\R\\sys;>");
  s = s.GetString() + 2;  // assigning a part of its own text
  EXPECT_EQ(text(s), L"\\R\\sys;");
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, CutsAndSearchesWithinTheText) {
  const CString s = L"C:\\R\\sys;C:\\Q";
  struct Case {
    CString got;
    const wchar_t* expected;
    const char* reason;
  } cases[] = {
      {s.Left(4), L"C:\\R", "the first four"},
      {s.Left(99), L"C:\\R\\sys;C:\\Q", "a count beyond the text takes it all"},
      {s.Left(-1), L"", "a negative count takes nothing"},
      {s.Mid(5), L"sys;C:\\Q", "from position 5 on"},
      {s.Mid(5, 3), L"sys", "three from position 5"},
      {s.Mid(99), L"", "a start beyond the end"},
      {s.Right(4), L"C:\\Q", "the last four"},
      {s.Right(99), L"C:\\R\\sys;C:\\Q", "a count beyond the text"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.got), c.expected) << c.reason;
  EXPECT_EQ(s.Find(L';'), 8);
  EXPECT_EQ(s.Find(L'\\', 3), 4) << "from position 3 on";
  EXPECT_EQ(s.Find(L"C:", 1), 9);
  EXPECT_EQ(s.Find(L'#'), -1);
  EXPECT_EQ(s.Find(L'C', 99), -1) << "a start beyond the end finds nothing";
  EXPECT_EQ(s.ReverseFind(L'\\'), 11);
  EXPECT_EQ(s.ReverseFind(L'#'), -1);
  EXPECT_EQ(s.GetAt(0), L'C');
  EXPECT_EQ(s.GetAt(99), L'\0') << "outside the text";
}

TEST(CString, ComparesWithAndWithoutLetterCase) {
  const CString s = L"C:\\R\\Sys";
  EXPECT_EQ(s.Compare(L"C:\\R\\Sys"), 0);
  EXPECT_LT(s.Compare(L"C:\\R\\Sz"), 0);
  EXPECT_GT(s.Compare(L"C:\\R"), 0) << "a longer text sorts after its start";
  EXPECT_EQ(s.CompareNoCase(L"c:\\r\\SYS"), 0);
  EXPECT_NE(s.CompareNoCase(L"c:\\r\\SYS1"), 0);
  EXPECT_TRUE(s == L"C:\\R\\Sys");
  EXPECT_TRUE(s != CString(L"C:\\R\\sys")) << "== keeps letter case";
  CString upper = s;
  upper.MakeUpper();
  EXPECT_EQ(text(upper), L"C:\\R\\SYS");
  upper.MakeLower();
  EXPECT_EQ(text(upper), L"c:\\r\\sys");
}

TEST(CString, LendsItsBufferForDirectWriting) {
  CString s = L"ab";
  wchar_t* buffer = s.GetBuffer(10);
  EXPECT_EQ(std::wstring(buffer), L"ab") << "the text is kept";
  std::wcscpy(buffer, L"0123456789");  // ten characters and the terminator
  s.ReleaseBuffer();
  EXPECT_EQ(text(s), L"0123456789");
  s.GetBuffer(0)[3] = L'\0';
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 3) << "up to the first NUL";
  s.GetBuffer(8);
  s.ReleaseBuffer(2);
  EXPECT_EQ(text(s), L"01") << "the length given";
  s.ReleaseBuffer(50);
  EXPECT_EQ(text(s), L"01") << "a length beyond the text is clamped";
  s.SetAt(1, L'x');
  s.SetAt(7, L'y');  // outside: nothing happens
  EXPECT_EQ(text(s), L"0x");
}

}  // namespace
