// The command line: lines as printed, echoed to the output stream, recorded in the transcript.
#include "editor/command_line.h"

#include <ostream>

#include "io/dxf_text.h"
#include "platform/utf8.h"

namespace zyn {

CommandLine::CommandLine(std::ostream& out, Transcript& transcript, bool echo)
    : out_(out), transcript_(transcript), echo_(echo) {}

void CommandLine::emit(std::string_view utf8) {
  captured_.append(utf8);
  if (echo_) out_ << utf8;
}

void CommandLine::endLine() {
  transcript_.record("out:", line_);
  line_.clear();
  emit("\n");
}

void CommandLine::write(std::wstring_view printed) {
  // The command line shows a \U+XXXX escape as its character, whatever printed it (princ,
  // prompt, print, prin1 or the module): the text a program made keeps the escape, only its
  // display changes. writeLine, the value eval echoes, shows prin1's text as it is. Each
  // printed string is converted on its own: an escape cut across two prints stays as typed.
  const std::wstring shown = io::decodeUnicodeEscapes(std::wstring(printed));
  const std::wstring_view text = shown;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find(L'\n', start);
    std::wstring_view piece = text.substr(start, nl == std::wstring_view::npos ? std::wstring_view::npos : nl - start);
    if (!piece.empty()) {
      std::string utf8 = toUtf8(piece);
      line_ += utf8;
      emit(utf8);
      atInputLine_ = false;
    }
    if (nl == std::wstring_view::npos) break;
    // A newline that would only end the unechoed input line prints nothing.
    if (atInputLine_ && line_.empty()) {
      atInputLine_ = false;
    } else {
      endLine();
    }
    start = nl + 1;
  }
  if (echo_) out_.flush();
}

void CommandLine::finishLine() {
  if (!line_.empty()) endLine();
  atInputLine_ = true;
  if (echo_) out_.flush();
}

void CommandLine::writeLine(std::string_view utf8) {
  if (!line_.empty()) endLine();
  line_ = std::string(utf8);
  emit(utf8);
  endLine();
  atInputLine_ = true;
  if (echo_) out_.flush();
}

}  // namespace zyn
