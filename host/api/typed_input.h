// Text run as if a person typed it at the command line.
#pragma once

#include <string_view>

namespace zyn {
class Host;
}

namespace zyn::api {

// A space or a line end ends each answer (two in a row give Enter); a word at the idle prompt
// starts a command; a LISP expression, from its opening parenthesis to the one that closes it,
// is evaluated with its value shown. A command still waiting at the end takes the person's
// answers, as at the command line.
// A last word that no space or line end follows: a module's string enters it (Entered); the
// text a document's SendCommand types leaves it unentered, as typing without Enter does.
enum class LastWord { Entered, LeftUnentered };
void runTypedInput(Host& host, std::wstring_view text, LastWord last = LastWord::Entered);

}  // namespace zyn::api
