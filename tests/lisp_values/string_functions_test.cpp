// The string functions through LISP: substring and length in UTF-16 units, hidden quotes,
// the case-blind wildcard match.
#include <gtest/gtest.h>

#include <string>

#include "acutads.h"
#include "test_support.h"

namespace {

struct Case {
  const char* expression;
  const char* printed;  // as prin1 prints the value
  const char* reason;
};

class StringFunctions : public ::testing::Test {
 protected:
  void expectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      EXPECT_EQ(host_.eval1(c.expression), c.printed) << c.expression << "  -- " << c.reason;
    }
  }
  zyn::test::ModuleHost host_;
};

TEST_F(StringFunctions, SubstringClipsToTheString) {
  expectAll({
      {R"((kx_substr "ABCDE" 2 3))", R"("BCD")", "three characters from the second"},
      {R"((kx_substr "ABCDE" 0 2))", R"("AB")", "a start below 1 counts as 1"},
      {R"((kx_substr "ABCDE" -4.5 2))", R"("AB")", "a negative start counts as 1"},
      {R"((kx_substr "ABCDE" 4 10))", R"("DE")", "a count past the end stops at the end"},
      {R"((kx_substr "ABCDE" 9 1))", R"("")", "a start past the end gives the empty string"},
      {R"((kx_substr "ABCDE" 6 1))", R"("")", "the first position past the end"},
      {R"((kx_substr "ABCDE" 2 -1))", R"("")", "a negative count counts as 0"},
      {R"((kx_substr "ABCDE" 2.9 1.9))", R"("B")", "reals are truncated toward zero"},
      {R"((kx_substr "" 1 1))", R"("")", "nothing to take from the empty string"},
  });
}

TEST_F(StringFunctions, SubstringWithMissingNumbers) {
  expectAll({
      {R"((kx_substr "ABCDE" 3))", R"("CDE")", "no count: to the end of the string"},
      {R"((kx_substr "ABCDE"))", R"("ABCDE")", "no numbers: the whole string"},
      {R"((kx_substr "ABCDE" "x" 2))", R"("ABCDE")",
       "a non-number is not consumed, so it stands where the count is read too"},
      {R"((kx_substr 12 1 1))", "nil", "no string: no result"},
      {R"((kx_substr))", "nil", "no arguments: no result"},
  });
}

TEST_F(StringFunctions, SubstringCountsUtf16Units) {
  expectAll({
      {R"((kx_substr "中文字" 2 1))", R"("文")", "a Chinese character is one unit"},
      {"(kx_substr \"a\U0001F600b\" 2 2)", "\"\U0001F600\"", "a character above U+FFFF is two units"},
      {"(kx_substr \"a\U0001F600b\" 4 1)", R"("b")", "the character after it is the fourth unit"},
      {"(kx_substr \"a\U0001F600b\" 3 2)", "\"\uFFFDb\"",
       "the second half of a pair alone is no character: it becomes U+FFFD"},
      {"(kx_substr \"a\U0001F600b\" 1 2)", "\"a\uFFFD\"", "likewise the first half alone"},
  });
}

TEST_F(StringFunctions, LengthCountsUtf16Units) {
  expectAll({
      {R"((kx_strlen ""))", "0", "the empty string"},
      {R"((kx_strlen "ABCDE"))", "5", "one unit per ASCII character"},
      {R"((kx_strlen "中文字"))", "3", "three Chinese characters"},
      {"(kx_strlen \"a\U0001F600\")", "3", "a character above U+FFFF counts two"},
      {R"((kx_strlen 5))", "nil", "no string: no result"},
      {R"((kx_strlen))", "nil", "no arguments: no result"},
  });
}

TEST_F(StringFunctions, HiddenQuotes) {
  expectAll({
      {R"((= (mkstr1 "say \"hi\"") "say \001hi\001"))", "T", "each double quote becomes U+0001"},
      {R"((mkstr2 "say \001hi\001"))", R"("say \"hi\"")", "each U+0001 becomes a double quote"},
      {R"((mkstr1 "plain"))", R"("plain")", "no double quote: unchanged"},
      {R"((mkstr2 "plain"))", R"("plain")", "no U+0001: unchanged"},
      {R"((mkstr1 12))", "nil", "no string: no result"},
      {R"((mkstr2 7.8))", "7", "a real comes back truncated"},
      {R"((mkstr2 -7.8))", "-7", "truncated toward zero"},
      {R"((mkstr2 12))", "12", "an integer comes back as it is"},
      {R"((mkstr2 40000.0))", "-25536", "the number comes back as a 16-bit signed value"},
      {R"((mkstr2 '(1 2)))", "nil", "neither string nor number: no result"},
  });
}

TEST_F(StringFunctions, HiddenQuotesRoundTrip) {
  for (const char* s : {R"("")", R"("\"")", R"("\"quoted\" and \"\"")", R"("中\"文")"}) {
    const std::string expression = std::string("(mkstr2 (mkstr1 ") + s + "))";
    EXPECT_EQ(host_.eval1(expression), s) << "mkstr2 undoes mkstr1";
  }
}

TEST_F(StringFunctions, WildcardMatchIgnoresCase) {
  expectAll({
      {R"((KxWcMatch "wall-a" "WALL*"))", "T", "the string is upper-cased before the match"},
      {R"((KxWcMatch "WALL-A" "wall*"))", "T", "so is the pattern"},
      {R"((KxWcMatch "Wall1" "wall#"))", "T", "the host's syntax: # is one digit"},
      {R"((KxWcMatch "wall-a" "door*,WALL-?"))", "T", "comma-separated alternatives"},
      {R"((KxWcMatch "wall-a" "door*"))", "nil", "no match"},
      {R"((KxWcMatch "wall-a"))", "nil", "no pattern: no result"},
      {R"((KxWcMatch "wall-a" 1))", "nil", "a pattern that is no string: no result"},
  });
}

TEST_F(StringFunctions, NoLeakWhateverTheArguments) {
  for (const char* expression :
       {R"((kx_substr "ABCDE" 2 3))", R"((kx_substr 1 2 3))", R"((kx_strlen "x"))",
        R"((mkstr1 "a\"b"))", R"((mkstr2 7.8))", R"((KxWcMatch "a" "A"))", "(rndname)"}) {
    const AcutAllocCounts before = acutLiveAllocations();
    host_.eval1(expression);
    const AcutAllocCounts after = acutLiveAllocations();
    EXPECT_EQ(after.nodes, before.nodes) << expression;
    EXPECT_EQ(after.strings, before.strings) << expression;
  }
}

}  // namespace
