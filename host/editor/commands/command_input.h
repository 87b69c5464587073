// What the command processor takes (tokens) and what a command asks for (requests) and gets
// (answers).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "db/group.h"
#include "editor/answers.h"

namespace zyn::editor {

using db::Point3;

// One item of input, as a program sends it or a person types it.
struct Token {
  enum Kind { Text, Point, Real, Integer, Entity, Selection } kind = Text;
  std::wstring text;      // Text ("" is Enter)
  Point3 point;           // Point (in the UCS)
  double real = 0.0;      // Real
  int32_t integer = 0;    // Integer
  std::array<int64_t, 2> name{0, 0};  // Entity, Selection

  static Token enter() { return Token{}; }
  static Token word(std::wstring t) {
    Token k;
    k.text = std::move(t);
    return k;
  }
  static Token at(const Point3& p) {
    Token k;
    k.kind = Point;
    k.point = p;
    return k;
  }
  static Token number(double r) {
    Token k;
    k.kind = Real;
    k.real = r;
    return k;
  }
  static Token whole(int32_t i) {
    Token k;
    k.kind = Integer;
    k.integer = i;
    return k;
  }
  bool isEnter() const { return kind == Text && text.empty(); }
};

// How the token appears in the transcript (cmd: ...).
std::wstring tokenText(const Token& token);

struct Request {
  std::wstring prompt;
  unsigned accept = 0;  // the Accept bits
  // Keywords as the prompt lists them: the capital letters at the front are the shortest
  // abbreviation ("LType" takes "lt", "lty", ..., "ltype").
  std::vector<std::wstring> keywords;
  Point3 base;           // for kDistance and kAngle given a point
  bool positive = false; // numbers must be above 0
  bool nonNegative = false;
};

// A word in capitals, or in small letters, as names and keywords are compared.
std::wstring upperCase(std::wstring_view s);
std::wstring lowerCase(std::wstring_view s);

// The keywords of a space-separated list ("Close Undo").
std::vector<std::wstring> splitKeywords(const wchar_t* list);

// The keyword that a typed word stands for, or "" when none does.
std::wstring matchKeyword(const std::vector<std::wstring>& keywords, std::wstring_view typed);

}  // namespace zyn::editor
