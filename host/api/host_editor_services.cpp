// The editor's services as a host provides them.
#include "api/host_editor_services.h"

#include "api/command_registry.h"
#include "api/host.h"
#include "api/input_services.h"
#include "lisp/interpreter.h"

namespace zyn {

db::Database& HostEditorServices::drawing() { return host_.database(); }

void HostEditorServices::newDrawing() { host_.newDrawing(); }

const std::string& HostEditorServices::codepage() const { return host_.options().codepage; }

std::optional<editor::InputLine> HostEditorServices::askLine(std::wstring_view prompt) {
  return input::askLine(host_, prompt);
}

std::optional<editor::ModuleCommand> HostEditorServices::moduleCommand(std::wstring_view name) {
  std::optional<RegisteredCommand> c = lookupRegisteredCommand(host_.runtime(), name);
  if (!c) return std::nullopt;
  return editor::ModuleCommand{c->globalName, c->function};
}

editor::ForeignCommand HostEditorServices::lispCommand(const std::wstring& upperName) {
  return host_.lisp().commandFunction(upperName);
}

}  // namespace zyn
