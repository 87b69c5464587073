// The input queue and the syntax of its lines.
#include "editor/input_queue.h"

#include <cwchar>
#include <cwctype>

#include "editor/answers.h"
#include "platform/utf8.h"

namespace zyn::editor {

namespace {

// x,y or x,y,z.
bool parsePoint(std::wstring_view s, double point[3], bool& hasZ) {
  std::optional<Point3> p = typedCoordinates(s, &hasZ);
  if (!p) return false;
  point[0] = p->x;
  point[1] = p->y;
  point[2] = p->z;
  return true;
}

bool parseInt(std::wstring_view s, int& out) {
  std::optional<double> v = typedNumber(s);
  if (!v || *v != static_cast<int>(*v)) return false;
  out = static_cast<int>(*v);
  return true;
}

// The *...* forms; the line is known to begin and end with '*'.
InputLine parseRequest(std::wstring_view line) {
  InputLine in;
  in.text = std::wstring(line);
  std::wstring_view body = line.substr(1, line.size() - 2);
  size_t space = body.find(L' ');
  std::wstring_view word = body.substr(0, space);
  std::wstring_view rest = space == std::wstring_view::npos ? std::wstring_view() : trimmedAnswer(body.substr(space + 1));
  std::wstring lower;
  for (wchar_t c : word) lower += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  auto invalid = [&](const std::string& why) {
    in.kind = InputKind::Invalid;
    in.error = why;
    return in;
  };
  if (lower == L"cancel" && rest.empty()) {
    in.kind = InputKind::Cancel;
  } else if (lower == L"break" && rest.empty()) {
    in.kind = InputKind::Break;
  } else if (lower == L"pick" || lower == L"move") {
    in.kind = lower == L"pick" ? InputKind::Pick : InputKind::Move;
    if (!parsePoint(rest, in.point, in.hasZ)) return invalid("*" + toUtf8(word) + " x,y* needs a point");
  } else if (lower == L"key" || lower == L"button") {
    in.kind = lower == L"key" ? InputKind::Key : InputKind::Button;
    if (!parseInt(rest, in.code)) return invalid("*" + toUtf8(word) + " N* needs a whole number");
  } else if (lower == L"dialog") {
    if (rest.empty()) return invalid("*dialog KEY* needs a tile key");
    size_t eq = rest.find(L'=');
    in.kind = eq == std::wstring_view::npos ? InputKind::Dialog : InputKind::DialogSet;
    in.key = std::wstring(trimmedAnswer(rest.substr(0, eq)));
    if (eq != std::wstring_view::npos) in.value = std::wstring(rest.substr(eq + 1));
    if (in.key.empty()) return invalid("*dialog KEY=VALUE* needs a tile key");
  } else {
    return invalid("unknown request " + toUtf8(line) +
                   " (write \\" + toUtf8(line) + " for a line that begins with *)");
  }
  return in;
}

}  // namespace

InputLine parseInputLine(std::wstring_view line) {
  if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
  InputLine in;
  in.text = std::wstring(line);
  if (line.empty()) return in;  // Enter
  if (line.size() >= 2 && line[0] == L'\\' && line[1] == L'*') {
    in.kind = InputKind::Text;
    in.text = std::wstring(line.substr(1));
    return in;
  }
  if (line.size() >= 2 && line.front() == L'*' && line.back() == L'*') return parseRequest(line);
  if (line.front() == L'*') {
    in.kind = InputKind::Invalid;
    in.error = "unknown request " + toUtf8(line) + " (write \\" + toUtf8(line) + " for a line that begins with *)";
    return in;
  }
  std::wstring_view t = trimmedAnswer(line);
  if (!t.empty() && t.front() == L'@' && parsePoint(t.substr(1), in.point, in.hasZ)) {
    in.kind = InputKind::RelativePoint;
    return in;
  }
  if (parsePoint(t, in.point, in.hasZ)) {
    in.kind = InputKind::Point;
    return in;
  }
  in.kind = InputKind::Text;
  return in;
}

void InputQueue::addScript(std::wstring_view text, const std::string& name) {
  size_t number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find(L'\n', start);
    std::wstring_view line = text.substr(start, nl == std::wstring_view::npos ? std::wstring_view::npos : nl - start);
    InputLine in = parseInputLine(line);
    in.origin = name + ":" + std::to_string(++number);
    script_.push_back(std::move(in));
    if (nl == std::wstring_view::npos) break;
    start = nl + 1;
  }
}

void InputQueue::addLine(std::wstring_view line) {
  InputLine in = parseInputLine(line);
  in.origin = "input line " + std::to_string(++fed_);
  script_.push_back(std::move(in));
}

bool InputQueue::next(const std::string& utf8Prompt, InputLine& out) {
  for (;;) {
    if (!script_.empty()) {
      InputLine in = std::move(script_.front());
      script_.pop_front();
      if (in.kind == InputKind::Break) {
        breakArmed_ = true;
        continue;
      }
      out = std::move(in);
      return true;
    }
    if (!terminal_) return false;
    std::string line;
    if (!terminal_(utf8Prompt, line)) {
      terminal_ = nullptr;  // the terminal has ended: from now on every request is cancelled
      return false;
    }
    InputLine in = parseInputLine(fromUtf8(line));
    in.origin = "terminal";
    in.fromTerminal = true;
    if (in.kind == InputKind::Break) {
      breakArmed_ = true;
      continue;
    }
    out = std::move(in);
    return true;
  }
}

bool InputQueue::takeBreak() {
  if (!script_.empty() && script_.front().kind == InputKind::Break) {
    script_.pop_front();
    breakArmed_ = true;
  }
  bool armed = breakArmed_;
  breakArmed_ = false;
  return armed;
}

}  // namespace zyn::editor
