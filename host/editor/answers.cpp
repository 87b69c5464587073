// Reading an answer against what its request accepts.
#include "editor/answers.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

#include "editor/editor.h"

namespace zyn::editor {

namespace {

Interpreted answered(Answer a) { return Interpreted{std::move(a), L""}; }
Interpreted refused(std::wstring message) { return Interpreted{std::nullopt, std::move(message)}; }

Interpreted refusedKind(const AnswerRules& r) {
  return refused(kindComplaint(r.accept, r.complaintNamesKeywords && r.keywords));
}

Interpreted checkedNumber(double value, const AnswerRules& r) {
  if (std::wstring problem = numberRefusal(value, r); !problem.empty()) return refused(std::move(problem));
  Answer a;
  a.kind = Answer::Real;
  a.real = value;
  return answered(std::move(a));
}

Interpreted checkedInteger(long long value, const AnswerRules& r) {
  if (std::wstring problem = numberRefusal(double(value), r); !problem.empty()) return refused(std::move(problem));
  Answer a;
  a.kind = Answer::Integer;
  a.integer = int32_t(value);
  return answered(std::move(a));
}

// "x,y", "x,y,z", "@dx,dy[,dz]", "@", "d<a" and "@d<a", in the UCS.
std::optional<Point3> typedPoint(std::wstring_view typed, const AnswerSettings& settings) {
  std::wstring_view text = trimmedAnswer(typed);
  if (text.empty()) return std::nullopt;
  const bool relative = text[0] == L'@';
  if (relative) {
    text.remove_prefix(1);
    if (trimmedAnswer(text).empty()) return settings.lastPoint;
  }
  Point3 p;
  if (const size_t lt = text.find(L'<'); lt != std::wstring_view::npos) {
    std::optional<double> d = typedNumber(text.substr(0, lt));
    std::optional<double> a = typedNumber(text.substr(lt + 1));
    if (!d || !a) return std::nullopt;
    const double angle = typedAngle(*a, settings);
    p = {*d * std::cos(angle), *d * std::sin(angle), 0.0};
  } else if (std::optional<Point3> c = typedCoordinates(text)) {
    p = *c;
  } else {
    return std::nullopt;
  }
  return relative ? settings.lastPoint + p : p;
}

// The digits of acedGetInt: a sign, then at most 12 digits.
std::optional<long long> typedDigits(std::wstring_view s) {
  s = trimmedAnswer(s);
  size_t i = 0;
  if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) ++i;
  if (i == s.size() || s.size() - i > 12) return std::nullopt;
  for (size_t j = i; j < s.size(); ++j)
    if (!std::iswdigit(static_cast<wint_t>(s[j]))) return std::nullopt;
  return std::wcstoll(std::wstring(s).c_str(), nullptr, 10);
}

// A whole number typed at a request for an integer; nothing when it is none.
std::optional<Interpreted> typedInteger(std::wstring_view text, const AnswerRules& r) {
  if (r.shortInteger) {
    std::optional<long long> v = typedDigits(text);
    if (!v) return std::nullopt;
    if (*v < -32768 || *v > 32767) return refused(L"Requires an integer between -32768 and 32767.");
    return checkedInteger(*v, r);
  }
  std::optional<double> n = typedNumber(text);
  if (!n || *n != std::floor(*n) || std::fabs(*n) >= 2147483648.0) return std::nullopt;
  return checkedInteger((long long)*n, r);
}

}  // namespace

AnswerSettings answerSettings(Editor& editor) {
  AnswerSettings s;
  std::optional<VarValue> lp = editor.variable(L"lastpoint");
  if (lp && std::holds_alternative<VarPoint>(*lp)) {
    const VarPoint p = std::get<VarPoint>(*lp);
    s.lastPoint = {p.x, p.y, p.z};
  }
  s.aunits = editor.shortVariable(L"aunits");
  s.clockwise = editor.shortVariable(L"angdir") == 1;
  s.angbase = editor.realVariable(L"angbase");
  return s;
}

std::wstring_view trimmedAnswer(std::wstring_view s) {
  while (!s.empty() && std::iswspace(static_cast<wint_t>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::iswspace(static_cast<wint_t>(s.back()))) s.remove_suffix(1);
  return s;
}

std::optional<double> typedNumber(std::wstring_view text) {
  text = trimmedAnswer(text);
  if (text.empty()) return std::nullopt;
  for (wchar_t c : text)
    if (!(std::iswdigit(static_cast<wint_t>(c)) || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E'))
      return std::nullopt;
  const std::wstring s(text);
  wchar_t* end = nullptr;
  const double v = std::wcstod(s.c_str(), &end);
  if (end == s.c_str() || *end != 0 || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<Point3> typedCoordinates(std::wstring_view text, bool* hasZ) {
  double c[3] = {0, 0, 0};
  size_t count = 0;
  for (;;) {
    if (count == 3) return std::nullopt;
    const size_t comma = text.find(L',');
    std::optional<double> n = typedNumber(text.substr(0, comma));
    if (!n) return std::nullopt;
    c[count++] = *n;
    if (comma == std::wstring_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (count < 2) return std::nullopt;
  if (hasZ) *hasZ = count == 3;
  return Point3{c[0], c[1], c[2]};
}

double typedAngle(double value, const AnswerSettings& settings) {
  double a = value * M_PI / 180.0;
  if (settings.aunits == 2) a = value * M_PI / 200.0;  // grads
  if (settings.aunits == 3) a = value;                 // radians
  if (settings.clockwise) a = -a;
  return a + settings.angbase;
}

std::wstring kindComplaint(unsigned accept, bool kw) {
  if (accept & kSelection) return L"*Invalid selection*\nExpects Last/Previous/ALL/Add/Remove or an object";
  if (accept & kPoint) return kw ? L"Point or option keyword required." : L"Invalid point.";
  if (accept & kDistance) return L"Requires numeric distance or second point.";
  if (accept & kAngle) return L"Requires valid numeric angle or second point.";
  if (accept & kReal) return kw ? L"Requires numeric value or option keyword." : L"Requires numeric value.";
  if (accept & kInteger) return kw ? L"Requires an integer value or option keyword." : L"Requires an integer value.";
  if (accept & kEntity) return L"Invalid object.";
  return L"Invalid option keyword.";
}

std::wstring numberRefusal(double v, const AnswerRules& r) {
  if (r.noZero && r.noNegative && v <= 0) return L"Value must be positive and nonzero.";
  if (r.noZero && v == 0) return L"Value must be nonzero.";
  if (r.noNegative && v < 0) return L"Value must be positive.";
  return L"";
}

Interpreted interpretNumber(double value, const AnswerRules& r, const AnswerSettings& settings) {
  if (r.accept & kAngle) {
    Answer a;
    a.kind = Answer::Real;
    a.real = typedAngle(value, settings);
    return answered(std::move(a));
  }
  if (r.accept & (kReal | kDistance)) return checkedNumber(value, r);
  if ((r.accept & kInteger) && value == std::floor(value) && std::fabs(value) < 2147483648.0)
    return checkedInteger((long long)value, r);
  return refusedKind(r);
}

Interpreted interpretPoint(const Point3& point, const AnswerRules& r) {
  if (r.accept & kPoint) {
    Answer a;
    a.kind = Answer::Point;
    a.point = point;
    return answered(std::move(a));
  }
  if (r.accept & kDistance) return checkedNumber(length(point - r.base), r);
  if (r.accept & kAngle) {
    Answer a;
    a.kind = Answer::Real;
    a.real = std::atan2(point.y - r.base.y, point.x - r.base.x);
    return answered(std::move(a));
  }
  return refusedKind(r);
}

Interpreted interpretText(std::wstring_view typed, const AnswerRules& r, const AnswerSettings& settings) {
  if (typed.empty()) return (r.accept & kEnter) ? answered(Answer{}) : refusedKind(r);
  if (r.accept & kPoint) {
    if (std::optional<Point3> p = typedPoint(typed, settings)) return interpretPoint(*p, r);
  }
  if (r.accept & (kReal | kDistance | kAngle)) {
    if (std::optional<double> n = typedNumber(typed)) return interpretNumber(*n, r, settings);
    if (r.accept & (kDistance | kAngle)) {
      if (std::optional<Point3> p = typedPoint(typed, settings)) return interpretPoint(*p, r);
    }
  }
  if (r.accept & kInteger) {
    if (std::optional<Interpreted> i = typedInteger(typed, r)) return *i;
  }
  Answer a;
  if (r.keywords) {
    if (std::optional<std::wstring> k = r.keywords(typed)) {
      a.kind = Answer::Keyword;
      a.text = std::move(*k);
      return answered(std::move(a));
    }
  }
  if (r.anyText || (r.accept & kText)) {
    a.kind = r.anyText ? Answer::Keyword : Answer::Text;
    a.text = std::wstring(typed);
    return answered(std::move(a));
  }
  return refusedKind(r);
}

}  // namespace zyn::editor
