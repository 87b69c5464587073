// The --input script and the terminal as sources of the input queue.
#include "app/input_source.h"

#include <filesystem>

#include "api/host.h"
#include "app/terminal.h"
#include "editor/input_queue.h"
#include "platform/text_encoding.h"

namespace zyn::app {

bool attachInput(Host& host, const std::string& scriptFile, bool repl, std::string* error) {
  editor::InputQueue& queue = host.input();
  if (!scriptFile.empty()) {
    std::wstring text;
    std::string why;
    if (!platform::readTextFile(scriptFile, host.platformSettings().codepage, &text, &why)) {
      if (error) *error = "the input script cannot be read: " + why;
      return false;
    }
    queue.addScript(text, std::filesystem::path(scriptFile).filename().string());
  }
  if (repl || (scriptFile.empty() && stdinIsTerminal())) queue.setTerminal(readTerminalLine);
  return true;
}

}  // namespace zyn::app
