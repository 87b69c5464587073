// The one reader of answers: what a person types (or a program sends) at a request, read against
// what the request accepts, giving a typed answer or the host's re-prompt for one it refuses.
// Both the command processor's requests and the acedGet... requests read their answers here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "db/group.h"

namespace zyn::editor {

using db::Point3;
class Editor;

// What a request accepts.
enum Accept : unsigned {
  kPoint = 1,       // a point (typed x,y[,z], @dx,dy[,dz] from the last point, d<a, @d<a)
  kReal = 2,        // a number
  kInteger = 4,     // a whole number
  kDistance = 8,    // a number, or a point whose distance from the base point is taken
  kAngle = 16,      // a number in the angle units, or a point whose direction from the base is taken
  kText = 32,       // any text
  kEnter = 64,      // Enter (an empty answer)
  kEntity = 128,    // an entity name
  kSelection = 256, // a selection set
};

struct Answer {
  enum Kind { Enter, Point, Real, Integer, Keyword, Text, Entity, Selection, Cancel } kind = Enter;
  Point3 point;
  double real = 0.0;
  int32_t integer = 0;
  std::wstring text;  // the keyword as listed, or the text
  std::array<int64_t, 2> name{0, 0};
  bool is(const wchar_t* keyword) const { return kind == Keyword && text == keyword; }
};

// The keyword a typed word stands for, or nothing. The command prompts and the initget lists
// abbreviate keywords by rules of their own, so each request brings its matcher.
using KeywordMatcher = std::function<std::optional<std::wstring>(std::wstring_view typed)>;

struct AnswerRules {
  unsigned accept = 0;
  KeywordMatcher keywords;   // empty: the request lists no keywords
  // Whether the re-prompt for an answer of the wrong kind offers the keywords ("... or option
  // keyword."). The initget requests for numbers name the number alone.
  bool complaintNamesKeywords = true;
  bool anyText = false;      // other text is taken as a keyword (initget 128)
  bool noZero = false;       // numbers (not angles) must not be 0
  bool noNegative = false;   // numbers (not angles) must not be below 0
  // An integer typed in digits alone and within -32768..32767, as acedGetInt takes it; without
  // it any whole number that a 32-bit integer holds ("1.0", "2e3").
  bool shortInteger = false;
  Point3 base;               // for kDistance and kAngle given a point
};

// What typed points and angles are read with.
struct AnswerSettings {
  Point3 lastPoint;   // what "@" is relative to
  int aunits = 0;     // the angle units of typed angles: 0, 1, 4 degrees, 2 grads, 3 radians
  bool clockwise = false;  // ANGDIR 1
  double angbase = 0.0;
};
AnswerSettings answerSettings(Editor& editor);

struct Interpreted {
  std::optional<Answer> answer;
  std::wstring refusal;  // the host's message when there is no answer
};

// Typed text, as given: an empty answer is Enter (a caller that takes blanks for Enter trims
// first). A value of the kind asked is taken before a keyword, a keyword before other text.
Interpreted interpretText(std::wstring_view typed, const AnswerRules& rules, const AnswerSettings& settings);
// A number a program sent as a value, or one already read from typed text.
Interpreted interpretNumber(double value, const AnswerRules& rules, const AnswerSettings& settings);
// A point a program sent, or a person picked.
Interpreted interpretPoint(const Point3& point, const AnswerRules& rules);

// The host's re-prompt for an answer that is not of the kind the request takes.
std::wstring kindComplaint(unsigned accept, bool namesKeywords);
// The host's re-prompt for a number that breaks the request's noZero and noNegative, or "".
std::wstring numberRefusal(double value, const AnswerRules& rules);

// An answer without the white space around it.
std::wstring_view trimmedAnswer(std::wstring_view text);
// A number as a person types it ("2.5", "-1e3", ".5"), the whole text (spaces around it aside)
// the number; nothing for one too large for a real.
std::optional<double> typedNumber(std::wstring_view text);
// Coordinates as a person types them: "x,y" (z 0) or "x,y,z", `hasZ` said which.
std::optional<Point3> typedCoordinates(std::wstring_view text, bool* hasZ = nullptr);
// A typed angle in radians, from the base angle in the set direction.
double typedAngle(double value, const AnswerSettings& settings);

}  // namespace zyn::editor
