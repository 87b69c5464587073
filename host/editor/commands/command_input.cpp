// Tokens, keywords, and how a token answers a request.
#include "editor/commands/command_input.h"

#include <charconv>
#include <cmath>
#include <cwctype>

#include "editor/commands/command_processor.h"
#include "editor/answers.h"
#include "editor/editor.h"
#include "platform/utf8.h"

namespace zyn::editor {

namespace {

// The shortest digits that read back as the number (the transcript writes a point's the same way).
std::wstring numberText(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return L"?";
  return std::wstring(buf, end);  // digits, sign, point and exponent: ASCII
}

AnswerRules rulesOf(const Request& r) {
  AnswerRules rules;
  rules.accept = r.accept;
  if (!r.keywords.empty()) {
    rules.keywords = [&r](std::wstring_view typed) -> std::optional<std::wstring> {
      std::wstring k = matchKeyword(r.keywords, typed);
      if (k.empty()) return std::nullopt;
      return k;
    };
  }
  rules.noZero = r.positive;
  rules.noNegative = r.positive || r.nonNegative;
  rules.base = r.base;
  return rules;
}

std::optional<Answer> taken(Interpreted i, std::wstring& error) {
  if (!i.answer) error = std::move(i.refusal);
  return std::move(i.answer);
}

// A number a program sent: a value where the request takes one, else the word it would be
// typed as (any text, or a keyword).
std::optional<Answer> numberToken(Editor& editor, const Request& r, const Token& token, std::wstring& error) {
  const AnswerRules rules = rulesOf(r);
  const double v = token.kind == Token::Real ? token.real : double(token.integer);
  if (r.accept & (kAngle | kReal | kDistance)) return taken(interpretNumber(v, rules, answerSettings(editor)), error);
  if (r.accept & kInteger) {
    // A number that is not whole goes on to be read as a word.
    if (Interpreted i = interpretNumber(v, rules, answerSettings(editor)); i.answer) return std::move(i.answer);
  }
  const std::wstring word = token.kind == Token::Real ? numberText(v) : std::to_wstring(token.integer);
  Answer a;
  if (r.accept & kText) {
    a.kind = Answer::Text;
    a.text = word;
    return a;
  }
  if (std::wstring k = matchKeyword(r.keywords, word); !k.empty()) {
    a.kind = Answer::Keyword;
    a.text = k;
    return a;
  }
  error = kindComplaint(r.accept, !r.keywords.empty());
  return std::nullopt;
}

// An entity or a selection set a program sent.
std::optional<Answer> nameToken(const Request& r, const Token& token, std::wstring& error) {
  const bool entity = token.kind == Token::Entity;
  if (!(r.accept & (entity ? (kEntity | kSelection) : kSelection))) {
    error = kindComplaint(r.accept, !r.keywords.empty());
    return std::nullopt;
  }
  Answer a;
  a.kind = entity ? Answer::Entity : Answer::Selection;
  a.name = token.name;
  return a;
}

}  // namespace

std::wstring upperCase(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out) c = wchar_t(std::towupper(c));
  return out;
}

std::wstring lowerCase(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out) c = wchar_t(std::towlower(c));
  return out;
}

std::wstring tokenText(const Token& t) {
  switch (t.kind) {
    case Token::Text: return t.text;
    case Token::Point: {
      std::wstring text = numberText(t.point.x);
      text.append(L",").append(numberText(t.point.y)).append(L",").append(numberText(t.point.z));
      return text;
    }
    case Token::Real: return numberText(t.real);
    case Token::Integer: return std::to_wstring(t.integer);
    case Token::Entity: return L"<Entity name: " + std::to_wstring(t.name[0]) + L">";
    case Token::Selection: return L"<Selection set: " + std::to_wstring(t.name[0]) + L">";
  }
  return L"";
}

std::wstring matchKeyword(const std::vector<std::wstring>& keywords, std::wstring_view typed) {
  std::wstring t = lowerCase(trimmedAnswer(typed));
  if (!t.empty() && t[0] == L'_') t.erase(0, 1);
  if (t.empty()) return L"";
  for (const std::wstring& k : keywords) {
    size_t required = 0;
    while (required < k.size() && !std::iswlower(k[required])) ++required;
    if (required == 0) {
      // Capitals inside the word ("mOde", "ltScale", "textSTyles"): the capitals alone stand
      // for it, as does any start of the word that takes them all in.
      size_t first = 0;
      while (first < k.size() && !std::iswupper(k[first])) ++first;
      size_t end = first;
      while (end < k.size() && std::iswupper(k[end])) ++end;
      if (first < k.size() && lowerCase(k.substr(first, end - first)) == t) return k;
      required = first < k.size() ? end : k.size();
    }
    if (t.size() < required || t.size() > k.size()) continue;
    if (lowerCase(k).compare(0, t.size(), t) == 0) return k;
  }
  return L"";
}

std::optional<Answer> interpretToken(Editor& editor, const Request& r, const Token& token, std::wstring& error) {
  switch (token.kind) {
    case Token::Text: {
      // Enter where Enter is taken, and a point where a point is, are answers as they stand:
      // neither needs the request's rules nor the settings.
      if (token.text.empty() && (r.accept & kEnter)) return Answer{};
      // Enter (empty text) needs none of the settings: they are read only for other text.
      const AnswerSettings settings = token.text.empty() ? AnswerSettings{} : answerSettings(editor);
      return taken(interpretText(token.text, rulesOf(r), settings), error);
    }
    case Token::Point: {
      if (r.accept & kPoint) {
        Answer a;
        a.kind = Answer::Point;
        a.point = token.point;
        return a;
      }
      return taken(interpretPoint(token.point, rulesOf(r)), error);
    }
    case Token::Real:
    case Token::Integer: return numberToken(editor, r, token, error);
    case Token::Entity:
    case Token::Selection: return nameToken(r, token, error);
  }
  error = kindComplaint(r.accept, !r.keywords.empty());
  return std::nullopt;
}

}  // namespace zyn::editor
