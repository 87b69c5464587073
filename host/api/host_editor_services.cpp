// The editor's services as a host provides them.
#include "api/host_editor_services.h"

#include "api/command_registry.h"
#include "api/host.h"
#include "api/input_services.h"
#include "lisp/interpreter.h"

namespace zyn {

db::Database& HostEditorServices::drawing() { return host_.database(); }

void HostEditorServices::newDrawing() { host_.newDrawing(); }

const platform::PlatformSettings& HostEditorServices::platformSettings() const { return host_.platformSettings(); }

std::optional<editor::InputLine> HostEditorServices::askLine(std::wstring_view prompt) {
  Host::CurrentScope scope(host_);
  return input::askLine(host_, prompt);
}

std::optional<editor::ModuleCommand> HostEditorServices::moduleCommand(std::wstring_view name) {
  std::optional<RegisteredCommand> c = lookupRegisteredCommand(host_.runtime(), name);
  if (!c) return std::nullopt;
  // The module's function, run with this host current: the services it calls act on it.
  auto run = [host = &host_, fn = c->function] {
    Host::CurrentScope scope(*host);
    if (fn) fn();
    return std::wstring();
  };
  return editor::ModuleCommand{c->globalName, std::move(run)};
}

editor::ForeignCommand HostEditorServices::lispCommand(const std::wstring& upperName) {
  std::function<std::wstring()> run = host_.lisp().commandFunction(upperName);
  if (!run) return {};
  // What the function calls of the host's services acts on this host.
  return [host = &host_, run = std::move(run)] {
    Host::CurrentScope scope(*host);
    return run();
  };
}

}  // namespace zyn
