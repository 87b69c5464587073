// getenvl, splpath and KxAddPathTail: the text of paths and path lists.
#include <gtest/gtest.h>

#include <string>

#include "acfileio.h"
#include "files_host.h"

namespace {

using files_test::DriveHost;

struct TextCase {
  const char* call;
  const char* expected;
  const char* reason;
};

class EnvironmentVariable {
 public:
  EnvironmentVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
    acfsSetEnv(name, value.c_str());
  }
  ~EnvironmentVariable() { acfsSetEnv(name_, nullptr); }

 private:
  const wchar_t* name_;
};

TEST(EnvironmentList, SplitsAtSemicolons) {
  DriveHost host;
  EnvironmentVariable pieces(L"ZYN_TEST_PIECES", L"A;;B;");
  EnvironmentVariable only(L"ZYN_TEST_ONLY_SEMICOLONS", L";;;");
  acfsSetEnv(L"ZYN_TEST_UNSET", nullptr);
  const TextCase cases[] = {
      {R"((getenvl "ZYN_TEST_PIECES"))", R"(("A" "B"))", "runs of ; count as one, empty pieces dropped"},
      {R"((getenvl "zyn_test_pieces"))", R"(("A" "B"))", "the name's letter case is ignored, as on Windows"},
      {R"((getenvl "ZYN_TEST_ONLY_SEMICOLONS"))", "nil", "every piece empty: an empty list"},
      {R"((getenvl "ZYN_TEST_UNSET"))", "nil", "not set"},
      {R"((getenvl 1))", "nil", "the name is not a string"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(host.eval(c.call), c.expected) << c.call << ": " << c.reason;
}

TEST(EnvironmentList, KeepsAValueLongerThanTheOldBuffer) {
  DriveHost host;
  std::wstring value;
  std::string expected = "(";
  for (int i = 0; i < 60; ++i) {
    const std::string piece = "C:\\\\piece-" + std::to_string(i);
    value += L"C:\\piece-" + std::to_wstring(i) + L";";
    expected += (i ? " \"" : "\"") + piece + "\"";
  }
  expected += ")";
  ASSERT_GT(value.size(), 600u) << "twice the 300 characters of the old buffer";
  EnvironmentVariable path(L"ZYN_TEST_LONG", value);
  EXPECT_EQ(host.eval(R"((getenvl "ZYN_TEST_LONG"))"), expected) << "no piece is lost or cut";
}

TEST(SplitPath, SplitsPathsAndTexts) {
  DriveHost host;
  const TextCase cases[] = {
      {R"((splpath "C:\\A\\B\\c.dwg"))", R"(("C:" "\\A\\B\\" "c" ".dwg"))", "drive, folder, name, extension"},
      {R"((splpath "C:/A/c.tar.gz"))", R"(("C:" "/A/" "c.tar" ".gz"))",
       "the slash separates too; the extension is from the last dot"},
      {R"((splpath "name"))", R"(("" "" "name" ""))", "missing parts are empty strings"},
      {R"((splpath "\\A.B\\c"))", R"(("" "\\A.B\\" "c" ""))", "a dot in a folder is no extension"},
      {R"((splpath "a,b;;c" ",;"))", R"(("a" "b" "c"))", "runs of delimiters count as one"},
      {R"((splpath ",,a,," ","))", R"(("a"))", "leading and trailing delimiters are dropped"},
      {R"((splpath ",;,;" ",;"))", "nil", "only delimiters: no piece"},
      {R"((splpath "a b" ""))", R"(("a b"))", "no delimiters: the whole text"},
      {R"((splpath "a,b" 1))", "nil", "the delimiters are not a string"},
      {R"((splpath 1))", "nil", "the path is not a string"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(host.eval(c.call), c.expected) << c.call << ": " << c.reason;
}

TEST(SplitPath, KeepsPartsLongerThanThePlatformLimits) {
  DriveHost host;
  const std::string folder(300, 'f');
  const std::string name(300, 'n');
  EXPECT_EQ(host.eval("(splpath \"C:\\\\" + folder + "\\\\" + name + ".x\")"),
            "(\"C:\" \"\\\\" + folder + "\\\\\" \"" + name + "\" \".x\")")
      << "a folder and a name beyond 256 characters come whole";
}

TEST(PathTail, AddsABackslashUnlessOneEndsThePath) {
  DriveHost host;
  const TextCase cases[] = {
      {R"((KxAddPathTail "C:\\X"))", R"("C:\\X\\")", "a backslash is added"},
      {R"((KxAddPathTail "C:\\X\\"))", R"("C:\\X\\")", "already there"},
      {R"((KxAddPathTail "C:/X/"))", R"("C:/X/\\")", "only the backslash counts"},
      {R"((KxAddPathTail ""))", R"("\\")", "an empty path gets the backslash alone"},
      {R"((KxAddPathTail nil))", "nil", "not a string"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(host.eval(c.call), c.expected) << c.call << ": " << c.reason;
}

TEST(PathTail, CutsThePathTo258Characters) {
  DriveHost host;
  const std::string base(258, 'p');
  EXPECT_EQ(host.eval("(KxAddPathTail \"" + base + "qqq\")"), "\"" + base + "\\\\\"")
      << "cut to 258, then the backslash: 259 characters";
  EXPECT_EQ(host.eval("(KxAddPathTail \"" + std::string(257, 'p') + "\\\\x\")"),
            "\"" + std::string(257, 'p') + "\\\\\"")
      << "the cut leaves a backslash at the end: none is added";
  EXPECT_EQ(host.eval("(strlen (KxAddPathTail \"" + std::string(258, 'p') + "\"))"), "259")
      << "a path of exactly 258 keeps every character";
}

TEST(PathTail, ACharacterAboveUFFFFCountsTwoUnits) {
  DriveHost host;
  const std::string astral = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16
  EXPECT_EQ(host.eval("(KxAddPathTail \"" + std::string(256, 'p') + astral + "\")"),
            "\"" + std::string(256, 'p') + astral + "\\\\\"")
      << "256 units and the pair make 258: all of it is kept";
  EXPECT_EQ(host.eval("(KxAddPathTail \"" + std::string(257, 'p') + astral + "\")"),
            "\"" + std::string(257, 'p') + "\\\\\"")
      << "257 units leave one: the pair does not fit and is not split";
}

}  // namespace
