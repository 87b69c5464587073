// Tokens, keywords, and how a token answers a request.
#include "editor/commands/command_input.h"

#include <charconv>
#include <cmath>
#include <cwctype>

#include "editor/commands/command_processor.h"
#include "editor/editor.h"
#include "platform/utf8.h"

namespace zyn::editor {

namespace {

std::wstring lower(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out) c = wchar_t(std::towlower(c));
  return out;
}

std::wstring numberText(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return L"?";
  return fromUtf8(std::string_view(buf, size_t(end - buf)));
}

std::wstring trim(std::wstring_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::iswspace(s[b])) ++b;
  while (e > b && std::iswspace(s[e - 1])) --e;
  return std::wstring(s.substr(b, e - b));
}

// A number as a person types it: the whole text must be the number.
std::optional<double> parseNumber(std::wstring_view text) {
  std::string s = toUtf8(trim(text));
  if (s.empty()) return std::nullopt;
  if (s[0] == '+') s.erase(0, 1);
  if (!s.empty() && s[0] == '.') s.insert(0, "0");
  if (s.size() > 1 && s[0] == '-' && s[1] == '.') s.insert(1, "0");
  double d = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

double angleToRadians(Editor& editor, double value) {
  switch (editor.shortVariable(L"aunits")) {
    case 2: return value * M_PI / 200.0;  // grads
    case 3: return value;                 // radians
    default: return value * M_PI / 180.0;
  }
}

// An angle typed at a prompt: in the angle units, from the base angle, in the set direction.
double inputAngle(Editor& editor, double value) {
  double a = angleToRadians(editor, value);
  if (editor.shortVariable(L"angdir") == 1) a = -a;
  return a + editor.realVariable(L"angbase");
}

// "x,y", "x,y,z", "@dx,dy[,dz]", "@", "d<a" and "@d<a", in the UCS.
std::optional<Point3> parsePoint(Editor& editor, std::wstring_view typed) {
  std::wstring text = trim(typed);
  if (text.empty()) return std::nullopt;
  bool relative = false;
  if (text[0] == L'@') {
    relative = true;
    text.erase(0, 1);
  }
  Point3 last;
  if (relative) {
    std::optional<VarValue> lp = editor.variable(L"lastpoint");
    if (lp && std::holds_alternative<VarPoint>(*lp)) {
      const VarPoint p = std::get<VarPoint>(*lp);
      last = {p.x, p.y, p.z};
    }
    if (trim(text).empty()) return last;
  }
  Point3 p;
  const size_t lt = text.find(L'<');
  if (lt != std::wstring::npos) {
    auto d = parseNumber(text.substr(0, lt));
    auto a = parseNumber(text.substr(lt + 1));
    if (!d || !a) return std::nullopt;
    const double angle = inputAngle(editor, *a);
    p = {*d * std::cos(angle), *d * std::sin(angle), 0.0};
  } else {
    double c[3] = {0, 0, 0};
    size_t count = 0, start = 0;
    while (true) {
      const size_t comma = text.find(L',', start);
      if (count == 3) return std::nullopt;
      auto n = parseNumber(std::wstring_view(text).substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
      if (!n) return std::nullopt;
      c[count++] = *n;
      if (comma == std::wstring::npos) break;
      start = comma + 1;
    }
    if (count < 2) return std::nullopt;
    p = {c[0], c[1], c[2]};
  }
  return relative ? last + p : p;
}

// The host's complaint about input that does not fit the request.
std::wstring complaint(const Request& r) {
  const bool kw = !r.keywords.empty();
  if (r.accept & kSelection) return L"*Invalid selection*\nExpects Last/Previous/ALL/Add/Remove or an object";
  if (r.accept & kPoint) return kw ? L"Point or option keyword required." : L"Invalid point.";
  if (r.accept & kDistance) return L"Requires numeric distance or second point.";
  if (r.accept & kAngle) return L"Requires valid numeric angle or second point.";
  if (r.accept & kReal) return kw ? L"Requires numeric value or option keyword." : L"Requires numeric value.";
  if (r.accept & kInteger) return kw ? L"Requires an integer value or option keyword." : L"Requires an integer value.";
  if (r.accept & kEntity) return L"Invalid object.";
  return L"Invalid option keyword.";
}

std::optional<Answer> checkedNumber(const Request& r, double value, std::wstring& error) {
  if (r.positive && value <= 0.0) return error = L"Value must be positive and nonzero.", std::nullopt;
  if (r.nonNegative && value < 0.0) return error = L"Value must be positive.", std::nullopt;
  Answer a;
  a.kind = Answer::Real;
  a.real = value;
  return a;
}

}  // namespace

std::wstring tokenText(const Token& t) {
  switch (t.kind) {
    case Token::Text: return t.text;
    case Token::Point: return numberText(t.point.x) + L"," + numberText(t.point.y) + L"," + numberText(t.point.z);
    case Token::Real: return numberText(t.real);
    case Token::Integer: return std::to_wstring(t.integer);
    case Token::Entity: return L"<Entity name: " + std::to_wstring(t.name[0]) + L">";
    case Token::Selection: return L"<Selection set: " + std::to_wstring(t.name[0]) + L">";
  }
  return L"";
}

std::wstring matchKeyword(const std::vector<std::wstring>& keywords, std::wstring_view typed) {
  std::wstring t = lower(trim(typed));
  if (!t.empty() && t[0] == L'_') t.erase(0, 1);
  if (t.empty()) return L"";
  for (const std::wstring& k : keywords) {
    size_t required = 0;
    while (required < k.size() && !std::iswlower(k[required])) ++required;
    if (required == 0) required = k.size();
    if (t.size() < required || t.size() > k.size()) continue;
    if (lower(k).compare(0, t.size(), t) == 0) return k;
  }
  return L"";
}

std::optional<Answer> interpretToken(Editor& editor, const Request& r, const Token& token, std::wstring& error) {
  Answer a;
  auto fail = [&]() -> std::optional<Answer> {
    error = complaint(r);
    return std::nullopt;
  };
  switch (token.kind) {
    case Token::Text: {
      if (token.text.empty()) {
        if (r.accept & kEnter) return a;
        return fail();
      }
      if (std::wstring k = matchKeyword(r.keywords, token.text); !k.empty()) {
        a.kind = Answer::Keyword;
        a.text = k;
        return a;
      }
      if (r.accept & kPoint) {
        if (auto p = parsePoint(editor, token.text)) {
          a.kind = Answer::Point;
          a.point = *p;
          return a;
        }
      }
      if (r.accept & (kReal | kDistance | kAngle)) {
        if (auto n = parseNumber(token.text)) {
          if (r.accept & kAngle) {
            a.kind = Answer::Real;
            a.real = inputAngle(editor, *n);
            return a;
          }
          return checkedNumber(r, *n, error);
        }
        if (r.accept & (kDistance | kAngle)) {
          if (auto p = parsePoint(editor, token.text)) return interpretToken(editor, r, Token::at(*p), error);
        }
      }
      if (r.accept & kInteger) {
        if (auto n = parseNumber(token.text); n && *n == std::floor(*n) && std::fabs(*n) < 2147483648.0) {
          a.kind = Answer::Integer;
          a.integer = int32_t(*n);
          return a;
        }
      }
      if (r.accept & kText) {
        a.kind = Answer::Text;
        a.text = token.text;
        return a;
      }
      return fail();
    }
    case Token::Point: {
      if (r.accept & kPoint) {
        a.kind = Answer::Point;
        a.point = token.point;
        return a;
      }
      if (r.accept & kDistance) return checkedNumber(r, length(token.point - r.base), error);
      if (r.accept & kAngle) {
        a.kind = Answer::Real;
        a.real = std::atan2(token.point.y - r.base.y, token.point.x - r.base.x);
        return a;
      }
      return fail();
    }
    case Token::Real:
    case Token::Integer: {
      const double v = token.kind == Token::Real ? token.real : double(token.integer);
      if (r.accept & kAngle) {
        a.kind = Answer::Real;
        a.real = inputAngle(editor, v);
        return a;
      }
      if (r.accept & (kReal | kDistance)) return checkedNumber(r, v, error);
      if ((r.accept & kInteger) && v == std::floor(v) && std::fabs(v) < 2147483648.0) {
        a.kind = Answer::Integer;
        a.integer = int32_t(v);
        return a;
      }
      if (r.accept & kText) {
        a.kind = Answer::Text;
        a.text = token.kind == Token::Real ? numberText(v) : std::to_wstring(token.integer);
        return a;
      }
      if (!r.keywords.empty()) {
        // A number sent for a keyword is read as the word it would be typed as.
        Token word = Token::word(token.kind == Token::Real ? numberText(v) : std::to_wstring(token.integer));
        if (std::wstring k = matchKeyword(r.keywords, word.text); !k.empty()) {
          a.kind = Answer::Keyword;
          a.text = k;
          return a;
        }
      }
      return fail();
    }
    case Token::Entity:
      if (r.accept & (kEntity | kSelection)) {
        a.kind = Answer::Entity;
        a.name[0] = token.name[0];
        a.name[1] = token.name[1];
        return a;
      }
      return fail();
    case Token::Selection:
      if (r.accept & kSelection) {
        a.kind = Answer::Selection;
        a.name[0] = token.name[0];
        a.name[1] = token.name[1];
        return a;
      }
      return fail();
  }
  return fail();
}

}  // namespace zyn::editor
