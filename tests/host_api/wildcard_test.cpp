// acutWcMatch: every construct of the host's wildcard syntax.
#include <gtest/gtest.h>

#include <string>

#include "acutads.h"
#include "platform/utf8.h"

namespace {

struct WcCase {
  const wchar_t* text;
  const wchar_t* pattern;
  bool matches;
  const char* reason;
};

const WcCase kCases[] = {
    {L"WALL-A", L"WALL*", true, "* matches the rest"},
    {L"WALL", L"WALL*", true, "* matches the empty sequence"},
    {L"XWALL", L"WALL*", false, "a pattern is anchored at the start"},
    {L"WALLX", L"WALL", false, "and at the end"},
    {L"wall", L"WALL", false, "matching is case-sensitive"},
    {L"", L"", true, "the empty pattern matches the empty string"},
    {L"A", L"", false, "and nothing else"},
    {L"", L"*", true, "* alone matches the empty string"},
    {L"", L"?", false, "? needs one character"},
    {L"ABC", L"A?C", true, "? is any one character"},
    {L"AC", L"A?C", false, "? is exactly one character"},
    {L"A7", L"A#", true, "# is a digit"},
    {L"AB", L"A#", false, "a letter is no digit"},
    {L"AB", L"A@", true, "@ is a letter"},
    {L"A中", L"A@", true, "a Chinese character is a letter"},
    {L"A7", L"A@", false, "a digit is no letter"},
    {L"A-", L"A.", true, ". is a character that is neither letter nor digit"},
    {L"A ", L"A.", true, "a space is non-alphanumeric"},
    {L"A7", L"A.", false, "a digit is alphanumeric"},
    {L"Ab", L"A.", false, "a letter is alphanumeric"},
    {L"B", L"[ABC]", true, "[...] is one of its characters"},
    {L"D", L"[ABC]", false, "and none other"},
    {L"AB", L"[ABC]", false, "[...] stands for one character"},
    {L"m", L"[a-z]", true, "a-z is a range"},
    {L"M", L"[a-z]", false, "ranges are case-sensitive too"},
    {L"5", L"[0-46-9]", false, "two ranges, 5 in neither"},
    {L"7", L"[0-46-9]", true, "7 is in the second range"},
    {L"-", L"[a-]", true, "a dash at the end is a member"},
    {L"-", L"[-a]", true, "a dash at the start is a member"},
    {L"b", L"[a-]", false, "a trailing dash makes no range"},
    {L"D", L"[~ABC]", true, "[~...] is any character not listed"},
    {L"A", L"[~ABC]", false, "a listed character is refused"},
    {L"q", L"[~a-m]", true, "negated range"},
    {L",", L"[,;]", true, "a comma inside brackets is a member, not a separator"},
    {L"ARC", L"~LINE", true, "~ at the start negates the pattern"},
    {L"LINE", L"~LINE", false, "the negated pattern itself fails"},
    {L"LINEX", L"~LINE", true, "~ negates the whole anchored match"},
    {L"A~B", L"A~B", true, "~ elsewhere is literal"},
    {L"ARC", L"LINE,ARC", true, "a comma separates alternatives; any may match"},
    {L"CIRCLE", L"LINE,ARC", false, "no alternative matches"},
    {L"", L"A,", true, "an empty alternative matches the empty string"},
    {L"ARC", L"LINE,~A*", false, "~ negates its own alternative: ARC is A*, and not LINE"},
    {L"BOX", L"LINE,~A*", true, "BOX is not A*"},
    {L"A*", L"A`*", true, "`* is a literal star"},
    {L"AB", L"A`*", false, "an escaped star matches no other text"},
    {L"A,B", L"A`,B", true, "`, is a literal comma, not a separator"},
    {L"A#", L"A`#", true, "`# is a literal #"},
    {L"A1", L"A`#", false, "an escaped # matches no digit"},
    {L"~A", L"`~A", true, "`~ at the start is a literal tilde"},
    {L"B", L"`~A", false, "and so negates nothing"},
    {L"[x]", L"`[x`]", true, "escaped brackets are literal"},
    {L"A``", L"A````", true, "`` is a literal back-quote"},
    {L"A`", L"A`", true, "a back-quote that ends the pattern stands for itself"},
    {L"]", L"[`]]", true, "`] inside brackets is a member"},
    {L"-", L"[a`-z]", true, "`- inside brackets is a member"},
    {L"b", L"[a`-z]", false, "so a`-z is no range"},
    {L"[ab", L"[ab", true, "a bracket that never closes is a literal ["},
    {L"abcabd", L"*abd", true, "the star must give back characters it first took"},
    {L"aXbYc", L"a*b*c", true, "several stars"},
    {L"aXbYd", L"a*b*c", false, "several stars, last character differs"},
    {L"中文图层", L"中文*", true, "wide characters"},
    {L"Wall-A1", L"W@ll.[A-C]#", true, "constructs combined"},
};

TEST(WildcardMatch, CasesOfEveryConstruct) {
  for (const WcCase& c : kCases) {
    EXPECT_EQ(acutWcMatch(c.text, c.pattern), c.matches ? RTNORM : RTERROR)
        << "\"" << zyn::toUtf8(c.text) << "\" against \"" << zyn::toUtf8(c.pattern) << "\": " << c.reason;
  }
}

TEST(WildcardMatch, NullArgumentsDoNotMatch) {
  EXPECT_EQ(acutWcMatch(nullptr, L"*"), RTERROR);
  EXPECT_EQ(acutWcMatch(L"A", nullptr), RTERROR);
}

// Patterns that make a naive backtracking matcher take exponential time. They must finish
// (the test's time limit is the check) and give the right answer.
TEST(WildcardMatch, ManyStarsStayBounded) {
  const std::wstring text(5000, L'a');
  std::wstring stars;
  for (int i = 0; i < 40; ++i) stars += L"*a";
  EXPECT_EQ(acutWcMatch(text.c_str(), (stars + L"*b").c_str()), RTERROR) << "no b in the text";
  EXPECT_EQ(acutWcMatch(text.c_str(), (stars + L"*").c_str()), RTNORM) << "forty a's are in the text";
  EXPECT_EQ(acutWcMatch((text + L"b").c_str(), (stars + L"*b").c_str()), RTNORM) << "ends with b";
  const std::wstring manyStars(10000, L'*');
  EXPECT_EQ(acutWcMatch(text.c_str(), (manyStars + L"a" + manyStars).c_str()), RTNORM) << "a run of stars is one star";
}

}  // namespace
