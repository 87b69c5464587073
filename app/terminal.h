// The terminal of zyn3: lines typed at a prompt, with line editing and history where readline
// is available and standard input is a terminal, else plain lines of standard input.
#pragma once

#include <string>

namespace zyn::app {

// False at the end of input.
bool readTerminalLine(const std::string& prompt, std::string& line);
bool stdinIsTerminal();

}  // namespace zyn::app
