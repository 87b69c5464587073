// The reader of answers: each kind a request accepts, the typed forms of points and numbers,
// keywords, Enter, and the host's re-prompt for each answer it refuses.
#include "editor/answers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/commands/command_input.h"
#include "platform/utf8.h"

namespace zyn::editor {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Keywords as the command prompts abbreviate them.
KeywordMatcher commandKeywords(std::vector<std::wstring> keywords) {
  return [keywords](std::wstring_view typed) -> std::optional<std::wstring> {
    std::wstring k = matchKeyword(keywords, typed);
    if (k.empty()) return std::nullopt;
    return k;
  };
}

AnswerRules accepting(unsigned accept) {
  AnswerRules r;
  r.accept = accept;
  return r;
}

AnswerRules withKeywords(unsigned accept, std::vector<std::wstring> keywords) {
  AnswerRules r = accepting(accept);
  r.keywords = commandKeywords(std::move(keywords));
  return r;
}

// What a case expects: an answer of a kind (with its value), or a refusal with its message.
struct Expect {
  Answer::Kind kind = Answer::Enter;
  Point3 point;
  double real = 0;
  int32_t integer = 0;
  std::wstring text;
  std::wstring refusal;  // set: the answer is refused with this message
};

Expect point(double x, double y, double z = 0) {
  Expect e;
  e.kind = Answer::Point;
  e.point = {x, y, z};
  return e;
}
Expect real(double v) {
  Expect e;
  e.kind = Answer::Real;
  e.real = v;
  return e;
}
Expect integer(int32_t v) {
  Expect e;
  e.kind = Answer::Integer;
  e.integer = v;
  return e;
}
Expect keyword(std::wstring k) {
  Expect e;
  e.kind = Answer::Keyword;
  e.text = std::move(k);
  return e;
}
Expect text(std::wstring t) {
  Expect e;
  e.kind = Answer::Text;
  e.text = std::move(t);
  return e;
}
Expect enter() { return Expect{}; }
Expect refused(std::wstring message) {
  Expect e;
  e.refusal = std::move(message);
  return e;
}

struct Case {
  const char* reason;
  AnswerRules rules;
  std::wstring typed;
  Expect expect;
  AnswerSettings settings = {};
};

void check(const Interpreted& got, const Expect& e, const std::string& label) {
  SCOPED_TRACE(label);
  if (!e.refusal.empty()) {
    ASSERT_FALSE(got.answer.has_value());
    EXPECT_EQ(toUtf8(got.refusal), toUtf8(e.refusal));
    return;
  }
  ASSERT_TRUE(got.answer.has_value()) << "refused: " << toUtf8(got.refusal);
  const Answer& a = *got.answer;
  ASSERT_EQ(a.kind, e.kind);
  switch (e.kind) {
    case Answer::Point:
      EXPECT_NEAR(a.point.x, e.point.x, 1e-12);
      EXPECT_NEAR(a.point.y, e.point.y, 1e-12);
      EXPECT_NEAR(a.point.z, e.point.z, 1e-12);
      break;
    case Answer::Real: EXPECT_NEAR(a.real, e.real, 1e-12); break;
    case Answer::Integer: EXPECT_EQ(a.integer, e.integer); break;
    case Answer::Keyword:
    case Answer::Text: EXPECT_EQ(toUtf8(a.text), toUtf8(e.text)); break;
    default: break;
  }
}

void run(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    check(interpretText(c.typed, c.rules, c.settings), c.expect, "'" + toUtf8(c.typed) + "': " + c.reason);
}

AnswerSettings lastAt(double x, double y, double z) {
  AnswerSettings s;
  s.lastPoint = {x, y, z};
  return s;
}

TEST(Answers, PointsInEachTypedForm) {
  AnswerSettings radians;
  radians.aunits = 3;
  AnswerSettings clockwise;
  clockwise.clockwise = true;
  AnswerSettings northBase;
  northBase.angbase = kPi / 2;
  run({
      {"x,y lies in the plane", accepting(kPoint), L"1,2", point(1, 2)},
      {"x,y,z gives Z", accepting(kPoint), L"1,2,3", point(1, 2, 3)},
      {"spaces around the answer do not count", accepting(kPoint), L" 1,2 ", point(1, 2)},
      {"four coordinates are no point", accepting(kPoint), L"1,2,3,4", refused(L"Invalid point.")},
      {"one number is no point", accepting(kPoint), L"5", refused(L"Invalid point.")},
      {"a missing coordinate is no point", accepting(kPoint), L"1,", refused(L"Invalid point.")},
      {"@ is relative to the last point", accepting(kPoint), L"@1,2", point(11, 22, 30), lastAt(10, 20, 30)},
      {"@ alone is the last point", accepting(kPoint), L"@", point(10, 20, 30), lastAt(10, 20, 30)},
      {"d<a: 2 units at 90 degrees", accepting(kPoint), L"2<90", point(0, 2)},
      {"@d<a from the last point", accepting(kPoint), L"@2<180", point(8, 20, 30), lastAt(10, 20, 30)},
      {"the angle of d<a is in the angle units (radians)", accepting(kPoint), L"1<3.14159265358979323846",
       point(-1, 0), radians},
      {"ANGDIR 1 turns typed angles clockwise", accepting(kPoint), L"1<90", point(0, -1), clockwise},
      {"typed angles start at ANGBASE", accepting(kPoint), L"1<0", point(0, 1), northBase},
      {"a polar point with no angle is none", accepting(kPoint), L"2<", refused(L"Invalid point.")},
      {"with keywords the re-prompt offers them", withKeywords(kPoint, {L"Close"}), L"x",
       refused(L"Point or option keyword required.")},
  });
}

TEST(Answers, RealsAndTheirSignRules) {
  AnswerRules positive = accepting(kReal);
  positive.noZero = positive.noNegative = true;
  AnswerRules nonZero = accepting(kReal);
  nonZero.noZero = true;
  AnswerRules nonNegative = accepting(kReal);
  nonNegative.noNegative = true;
  run({
      {"a plain number", accepting(kReal), L"2.5", real(2.5)},
      {"a leading point", accepting(kReal), L".5", real(0.5)},
      {"a sign before a leading point", accepting(kReal), L"-.5", real(-0.5)},
      {"a plus sign", accepting(kReal), L"+3", real(3)},
      {"an exponent", accepting(kReal), L"-1e3", real(-1000)},
      {"two signs are no number", accepting(kReal), L"+-5", refused(L"Requires numeric value.")},
      {"a number too large for a real is none", accepting(kReal), L"1e999", refused(L"Requires numeric value.")},
      {"a word is no number", accepting(kReal), L"abc", refused(L"Requires numeric value.")},
      {"with keywords the re-prompt offers them", withKeywords(kReal, {L"Undo"}), L"abc",
       refused(L"Requires numeric value or option keyword.")},
      {"positive: 0 is refused", positive, L"0", refused(L"Value must be positive and nonzero.")},
      {"positive: below 0 is refused", positive, L"-1", refused(L"Value must be positive and nonzero.")},
      {"nonzero: 0 is refused", nonZero, L"0", refused(L"Value must be nonzero.")},
      {"nonzero: below 0 is taken", nonZero, L"-1", real(-1)},
      {"not negative: below 0 is refused", nonNegative, L"-0.5", refused(L"Value must be positive.")},
      {"not negative: 0 is taken", nonNegative, L"0", real(0)},
  });
}

TEST(Answers, IntegersInTheCommandAndTheGetIntForms) {
  AnswerRules getInt = withKeywords(kInteger, {L"All"});
  getInt.shortInteger = true;
  getInt.complaintNamesKeywords = false;
  AnswerRules positiveInt = getInt;
  positiveInt.noZero = positiveInt.noNegative = true;
  run({
      {"a whole number", accepting(kInteger), L"3", integer(3)},
      {"a command takes a whole real as an integer", accepting(kInteger), L"3.0", integer(3)},
      {"a command takes a whole number in exponent form", accepting(kInteger), L"2e3", integer(2000)},
      {"a fraction is no integer", accepting(kInteger), L"3.5", refused(L"Requires an integer value.")},
      {"beyond 32 bits is no integer", accepting(kInteger), L"3000000000", refused(L"Requires an integer value.")},
      {"a fraction goes on to any text", accepting(kInteger | kText), L"3.5", text(L"3.5")},
      {"with keywords the command re-prompt offers them", withKeywords(kInteger, {L"All"}), L"x",
       refused(L"Requires an integer value or option keyword.")},
      {"getint: the top of 16 bits", getInt, L"32767", integer(32767)},
      {"getint: the bottom of 16 bits", getInt, L"-32768", integer(-32768)},
      {"getint: a plus sign", getInt, L"+7", integer(7)},
      {"getint: above 16 bits", getInt, L"32768", refused(L"Requires an integer between -32768 and 32767.")},
      {"getint: below 16 bits", getInt, L"-32769", refused(L"Requires an integer between -32768 and 32767.")},
      {"getint: a real where an integer is wanted", getInt, L"3.0", refused(L"Requires an integer value.")},
      {"getint: more than 12 digits are no integer", getInt, L"1234567890123", refused(L"Requires an integer value.")},
      {"getint: the re-prompt names the integer alone", getInt, L"x", refused(L"Requires an integer value.")},
      {"getint: a keyword", getInt, L"a", keyword(L"All")},
      {"getint: the sign rules hold for integers", positiveInt, L"0", refused(L"Value must be positive and nonzero.")},
  });
}

TEST(Answers, DistancesAndAnglesFromNumbersOrPoints) {
  AnswerRules distance = accepting(kDistance);
  distance.base = {1, 1, 0};
  AnswerRules angle = accepting(kAngle);
  angle.base = {1, 1, 0};
  AnswerSettings grads;
  grads.aunits = 2;
  run({
      {"a typed distance", distance, L"5", real(5)},
      {"a point gives its distance from the base", distance, L"4,5", real(5)},
      {"a relative point measures from the base too", distance, L"@3,4", real(5), lastAt(1, 1, 0)},
      {"a word is neither", distance, L"x", refused(L"Requires numeric distance or second point.")},
      {"a typed angle is in degrees", angle, L"90", real(kPi / 2)},
      {"a typed angle in grads", angle, L"100", real(kPi / 2), grads},
      {"a point gives its direction from the base", angle, L"1,3", real(kPi / 2)},
      {"a word is neither", angle, L"x", refused(L"Requires valid numeric angle or second point.")},
  });
}

TEST(Answers, KeywordsEnterAndText) {
  AnswerRules otherText = withKeywords(0, {L"Yes", L"No"});
  otherText.anyText = true;
  run({
      {"the capitals at the front are the shortest abbreviation", withKeywords(0, {L"LType"}), L"lt",
       keyword(L"LType")},
      {"more letters of the word", withKeywords(0, {L"LType"}), L"ltyp", keyword(L"LType")},
      {"the whole word, in any case", withKeywords(0, {L"LType"}), L"LTYPE", keyword(L"LType")},
      {"fewer letters than the capitals", withKeywords(0, {L"LType"}), L"l", refused(L"Invalid option keyword.")},
      {"more letters than the word", withKeywords(0, {L"LType"}), L"ltypes", refused(L"Invalid option keyword.")},
      {"_ before a keyword", withKeywords(0, {L"LType"}), L"_lt", keyword(L"LType")},
      {"a keyword beside a point", withKeywords(kPoint, {L"Close"}), L"c", keyword(L"Close")},
      {"a typed value of the kind asked wins over a keyword that spells it", withKeywords(kInteger, {L"5"}),
       L"5", integer(5)},
      {"other text as a keyword (initget 128)", otherText, L"maybe", keyword(L"maybe")},
      {"a keyword still wins over other text", otherText, L"y", keyword(L"Yes")},
      {"any text, as typed", accepting(kText), L" a b ", text(L" a b ")},
      {"a keyword wins over any text", withKeywords(kText, {L"Yes"}), L"y", keyword(L"Yes")},
      {"Enter where the request has a default", accepting(kPoint | kEnter), L"", enter()},
      {"Enter where there is no default", accepting(kPoint), L"", refused(L"Invalid point.")},
      {"Enter at a keyword request without a default", withKeywords(0, {L"Yes"}), L"",
       refused(L"Invalid option keyword.")},
  });
}

TEST(Answers, ValuesAProgramSends) {
  AnswerRules positive = accepting(kReal);
  positive.noZero = positive.noNegative = true;
  AnswerRules distance = accepting(kDistance);
  distance.base = {1, 1, 0};
  AnswerRules angle = accepting(kAngle);
  angle.base = {1, 1, 0};
  const AnswerSettings degrees;
  check(interpretNumber(180, accepting(kAngle), degrees), real(kPi), "a number for an angle is in the angle units");
  check(interpretNumber(2, accepting(kInteger), degrees), integer(2), "a whole real answers an integer");
  check(interpretNumber(2.5, accepting(kInteger), degrees), refused(L"Requires an integer value."),
        "a fraction does not");
  check(interpretNumber(0, positive, degrees), refused(L"Value must be positive and nonzero."), "the sign rules");
  check(interpretPoint({4, 5, 0}, distance), real(5), "a point's distance from the base");
  check(interpretPoint({1, 0, 0}, angle), real(-kPi / 2), "a point's direction from the base, not from ANGBASE");
  check(interpretPoint({4, 5, 0}, accepting(kReal)), refused(L"Requires numeric value."), "a point is no number");
}

}  // namespace
}  // namespace zyn::editor
