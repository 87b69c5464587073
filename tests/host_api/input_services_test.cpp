// The module-facing text-input services over scripted answers: values, re-prompts, keywords,
// Enter, cancel and the break key, and what the transcript records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acedinput.h"
#include "api/host.h"
#include "api/keyword_list.h"
#include "editor/input_queue.h"
#include "test_support.h"

namespace zyn {
namespace {

class InputServices : public ::testing::Test {
 protected:
  InputServices() : host_(test::quietOptions()) {}
  void feed(std::initializer_list<const wchar_t*> lines) {
    for (const wchar_t* l : lines) host_.input().addLine(l);
  }
  std::vector<std::string> transcript(const char* prefix) {
    std::vector<std::string> out;
    for (const std::string& line : host_.transcript().lines())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }
  Host host_;
};

TEST_F(InputServices, GetIntRepromptsAfterAnswersItCannotTake) {
  feed({L"abc", L"1.5", L"70000", L"-3"});
  int value = 0;
  EXPECT_EQ(acedGetInt(L"\nCount: ", &value), RTNORM);
  EXPECT_EQ(value, -3);
  // One prompt for each answer it had to read, each followed by the host's complaint.
  EXPECT_EQ(transcript("prompt:").size(), 4u);
  std::vector<std::string> out = transcript("out:");
  std::vector<std::string> expected = {"out: Count: abc", "out: Requires an integer value.",
                                       "out: Count: 1.5", "out: Requires an integer value.",
                                       "out: Count: 70000", "out: Requires an integer between -32768 and 32767.",
                                       "out: Count: -3"};
  EXPECT_EQ(out, expected);
}

TEST_F(InputServices, InitGetBitsRefuseEnterZeroAndNegatives) {
  feed({L"", L"0", L"-1", L"2.5"});
  acedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, nullptr);
  double value = 0;
  EXPECT_EQ(acedGetReal(L"Scale: ", &value), RTNORM);
  EXPECT_EQ(value, 2.5);
  std::vector<std::string> out = transcript("out: R");
  std::vector<std::string> v = transcript("out: V");
  EXPECT_EQ(out, std::vector<std::string>{"out: Requires numeric value."});  // Enter refused by bit 1
  EXPECT_EQ(v, (std::vector<std::string>{"out: Value must be positive and nonzero.",
                                         "out: Value must be positive and nonzero."}));
}

TEST_F(InputServices, InitGetLastsForOneRequestOnly) {
  feed({L"", L"", L"5"});
  acedInitGet(RSG_NONULL, nullptr);
  int value = 0;
  EXPECT_EQ(acedGetInt(L"A: ", &value), RTNORM);  // both Enters refused, then 5
  EXPECT_EQ(value, 5);
  feed({L""});
  EXPECT_EQ(acedGetInt(L"B: ", &value), RTNONE);  // the next request takes Enter again
}

TEST_F(InputServices, KeywordsAnswerNumberRequestsWithRtKword) {
  feed({L"r"});
  acedInitGet(0, L"Left Right");
  int value = 0;
  EXPECT_EQ(acedGetInt(L"Offset: ", &value), RTKWORD);
  ACHAR keyword[32];
  EXPECT_EQ(acedGetInput(keyword, 32), RTNORM);
  EXPECT_EQ(std::wstring(keyword), L"Right");
}

TEST_F(InputServices, GetKwordTakesOnlyKeywordsAndGivesThemAsDeclared) {
  feed({L"maybe", L"NO"});
  acedInitGet(0, L"Yes No");
  ACHAR answer[16];
  EXPECT_EQ(acedGetKword(L"Sure? ", answer, 16), RTNORM);
  EXPECT_EQ(std::wstring(answer), L"No");
  EXPECT_EQ(transcript("out: I"), std::vector<std::string>{"out: Invalid option keyword."});
}

TEST_F(InputServices, GetStringStopsAtASpaceUnlessSpacesAreAllowed) {
  feed({L"two words", L"two words", L""});
  ACHAR text[64];
  EXPECT_EQ(acedGetString(0, L"A: ", text, 64), RTNORM);
  EXPECT_EQ(std::wstring(text), L"two");
  EXPECT_EQ(acedGetString(1, L"B: ", text, 64), RTNORM);
  EXPECT_EQ(std::wstring(text), L"two words");
  EXPECT_EQ(acedGetString(1, L"C: ", text, 64), RTNORM);  // Enter is the empty string
  EXPECT_EQ(std::wstring(text), L"");
}

TEST_F(InputServices, ALongAnswerIsCutToTheBufferAndSaysSo) {
  feed({L"abcdefgh"});
  ACHAR text[4];
  EXPECT_EQ(acedGetString(0, L"A: ", text, 4), RTINPUTTRUNCATED);
  EXPECT_EQ(std::wstring(text), L"abc");
}

TEST_F(InputServices, CancelAndAnEmptyQueueGiveRtCan) {
  feed({L"*cancel*"});
  int value = 0;
  EXPECT_EQ(acedGetInt(L"A: ", &value), RTCAN);
  EXPECT_EQ(acedGetInt(L"B: ", &value), RTCAN);  // nothing left and no terminal
  ACHAR text[8];
  EXPECT_EQ(acedGetKword(L"C: ", text, 8), RTCAN);
  EXPECT_EQ(transcript("out: B"), std::vector<std::string>{"out: B: *Cancel*"});
}

TEST_F(InputServices, APickDoesNotAnswerARequestForText) {
  feed({L"*pick 1,2*", L"after"});
  ACHAR text[8];
  EXPECT_EQ(acedGetString(0, L"A: ", text, 8), RTCAN);
  EXPECT_EQ(acedGetString(0, L"B: ", text, 8), RTNORM);  // the next line is still there
  EXPECT_EQ(std::wstring(text), L"after");
}

TEST_F(InputServices, UsrBrkAnswersYesOnceAfterABreakLine) {
  EXPECT_EQ(acedUsrBrk(), 0);
  feed({L"*break*"});
  EXPECT_EQ(acedUsrBrk(), 1);
  EXPECT_EQ(acedUsrBrk(), 0);
}

struct KeywordCase {
  const wchar_t* list;
  const wchar_t* answer;
  const wchar_t* expected;  // null: no match
  const char* reason;
};

TEST(KeywordList, AbbreviationsLocalAndGlobalNames) {
  const KeywordCase cases[] = {
      {L"Yes No", L"y", L"Yes", "the capital is the abbreviation, case ignored"},
      {L"Yes No", L"yes", L"Yes", "the whole keyword"},
      {L"Yes No", L"ye", L"Yes", "any leading part that holds the capitals"},
      {L"Yes No", L"yess", nullptr, "longer than the keyword"},
      {L"LType", L"lt", L"LType", "two capitals make the abbreviation"},
      {L"LType", L"l", nullptr, "less than the capitals"},
      {L"LType", L"lty", L"LType", "more than the capitals"},
      {L"eXit", L"x", L"eXit", "a capital inside the word is its abbreviation"},
      {L"eXit", L"ex", L"eXit", "the letters up to the capital"},
      {L"eXit", L"e", nullptr, "the capital is required"},
      {L"none", L"no", nullptr, "without capitals the whole word is needed"},
      {L"none", L"NONE", L"none", "the whole word"},
      {L"LTYPE,LT", L"lt", L"LTYPE", "the abbreviation after the comma"},
      {L"LTYPE,LT", L"l", nullptr, "shorter than the given abbreviation"},
      {L"Ja Nein _Yes No", L"j", L"Yes", "a local keyword gives its global name"},
      {L"Ja Nein _Yes No", L"_n", L"No", "an underscore answers with a global name"},
      {L"Ja Nein _Yes No", L"y", nullptr, "global names need the underscore"},
      {L"墙体 Door", L"墙体", L"墙体", "Chinese keywords are typed whole"},
  };
  for (const KeywordCase& c : cases) {
    std::optional<std::wstring> got = input::KeywordList(c.list).match(c.answer);
    if (c.expected == nullptr) {
      EXPECT_FALSE(got.has_value()) << c.reason;
    } else {
      ASSERT_TRUE(got.has_value()) << c.reason;
      EXPECT_EQ(*got, c.expected) << c.reason;
    }
  }
}

}  // namespace
}  // namespace zyn
