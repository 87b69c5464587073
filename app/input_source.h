// Where interactive requests take their answers: the --input script, then the terminal.
#pragma once

#include <string>

namespace zyn {
class Host;
}

namespace zyn::app {

// Feeds the script's lines to the host's input queue and attaches the terminal: always in the
// REPL, otherwise only without a script and when standard input is a terminal. False, with a
// message, when the script cannot be read.
bool attachInput(Host& host, const std::string& scriptFile, bool repl, std::string* error);

}  // namespace zyn::app
