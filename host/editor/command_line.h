// The host's command line. Text arrives as the module and LISP print it: "\n" begins a new
// line. The line a person typed is not echoed, so a "\n" that would only end it prints nothing.
// A \U+XXXX escape in printed text shows as the character it names.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "editor/transcript.h"

namespace zyn {

class CommandLine {
 public:
  CommandLine(std::ostream& out, Transcript& transcript, bool echo);
  void write(std::wstring_view text);
  // A line of its own (a value printed by eval), after whatever is pending.
  void writeLine(std::string_view utf8);
  // Ends the pending line, if any, as at the end of a run or before a prompt is answered.
  void finishLine();
  // Everything written so far, for tests.
  const std::string& captured() const { return captured_; }
  void clearCaptured() { captured_.clear(); }

 private:
  void emit(std::string_view utf8);
  void endLine();
  std::ostream& out_;
  Transcript& transcript_;
  bool echo_;
  std::string line_;       // the current line, not yet ended
  bool atInputLine_ = true;  // the line of the (unechoed) input is current
  std::string captured_;
};

}  // namespace zyn
