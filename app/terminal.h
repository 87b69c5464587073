// The terminal of zyn3: lines typed at a prompt, with line editing and history where readline
// is available and standard input is a terminal, else plain lines of standard input.
#pragma once

#include <string>

namespace zyn::app {

enum class TerminalRead {
  Line,         // a line was typed
  End,          // the input has ended
  Interrupted,  // Ctrl-C: the line being typed is dropped ("*Cancel*" is shown)
};

TerminalRead readTerminalPrompt(const std::string& prompt, std::string& line);
// For the input queue: false at the end of input; a Ctrl-C answers "*cancel*", which cancels
// the request as Esc does.
bool readTerminalLine(const std::string& prompt, std::string& line);
bool stdinIsTerminal();

}  // namespace zyn::app
