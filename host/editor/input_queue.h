// The input queue: the answers that interactive requests take, one a line, from a script
// (--input FILE, or lines a test feeds) and then from the terminal, if one is attached.
//
// A line is one of:
//   10,20  10,20,5     a point            @dx,dy  @dx,dy,dz   relative to the last point
//   (empty)            Enter              text                a keyword, a string, a number
//   *cancel*           cancel (Esc)       *break*             the next acedUsrBrk says yes
//   *pick x,y*         a pick             *move x,y*          the cursor moved there
//   *key N*            a key code         *button N*          a pointing-device button
//   *dialog KEY*       a dialog action    *dialog KEY=VALUE*  set a tile, then go on
//   \*text             the literal line *text
// When the script is used up and no terminal is attached, every request gets a cancel at once.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zyn::editor {

enum class InputKind {
  Enter,
  Text,           // text: also every point line, which a text request takes as it was typed
  Point,          // x,y[,z]
  RelativePoint,  // @dx,dy[,dz]
  Cancel,
  Break,
  Pick,
  Move,
  Key,
  Button,
  Dialog,     // *dialog KEY*
  DialogSet,  // *dialog KEY=VALUE*
  Invalid,    // a *...* line of no known form; `error` says why
};

struct InputLine {
  InputKind kind = InputKind::Enter;
  std::wstring text;   // the line as a text answer (the literal escape removed)
  double point[3] = {0, 0, 0};
  bool hasZ = false;   // the point gave a third coordinate
  int code = 0;        // *key N*, *button N*
  std::wstring key;    // *dialog KEY[=VALUE]*
  std::wstring value;
  std::string error;
  std::string origin;  // where it came from ("input.txt:3", "terminal"), for messages
  bool fromTerminal = false;

  // Whether a request for text takes this line as its answer.
  bool isTextAnswer() const {
    return kind == InputKind::Text || kind == InputKind::Point || kind == InputKind::RelativePoint ||
           kind == InputKind::Enter;
  }
};

// Parses one line (without its line end) of the syntax above.
InputLine parseInputLine(std::wstring_view line);

class InputQueue {
 public:
  // Reads the prompt's last line and gives the typed line, or false at the end of input.
  using TerminalReader = std::function<bool(const std::string& utf8Prompt, std::string& utf8Line)>;

  // Script lines, taken before the terminal. `name` labels them in messages.
  void addScript(std::wstring_view text, const std::string& name);
  void addLine(std::wstring_view line);
  void setTerminal(TerminalReader reader) { terminal_ = std::move(reader); }
  bool hasTerminal() const { return static_cast<bool>(terminal_); }

  // The next line for a request into `out`. False when the script is used up and there is no
  // terminal (or it has ended): the request is cancelled. *break* lines on the way arm the break
  // flag and are passed over.
  bool next(const std::string& utf8Prompt, InputLine& out);
  // Whether the next script line would answer without the terminal.
  bool scriptPending() const { return !script_.empty(); }

  // acedUsrBrk: true once after a *break* line, which it also takes from the front of the script.
  bool takeBreak();

  size_t remaining() const { return script_.size(); }

 private:
  std::deque<InputLine> script_;
  TerminalReader terminal_;
  bool breakArmed_ = false;
  size_t fed_ = 0;  // lines fed one by one, for their labels
};

}  // namespace zyn::editor
