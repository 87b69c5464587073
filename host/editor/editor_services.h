// What the editor needs from the layers above it: the drawing the host has open, the person's
// answers, the commands that LISP programs and modules define. The host implements it and hands
// it to the editor it makes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "editor/input_queue.h"
#include "platform/platform_settings.h"

namespace zyn::db {
class Database;
}

namespace zyn::editor {

// Runs a command defined above the editor; gives the message of an error it ended with that
// nothing else has shown ("" when it ended well or its own handler reported it).
using ForeignCommand = std::function<std::wstring()>;

// A command a module registered with the host's command stack.
struct ModuleCommand {
  std::wstring globalName;
  ForeignCommand run;
};

class EditorServices {
 public:
  virtual ~EditorServices() = default;

  // The drawing open now; another one after a new drawing.
  virtual db::Database& drawing() = 0;
  // Replaces the drawing with a new one (the new command, once it has ended).
  virtual void newDrawing() = 0;
  // The drive map, code page and support path the host was started with.
  virtual const platform::PlatformSettings& platformSettings() const = 0;
  // One answer to a prompt, shown and recorded as the host shows answers; nothing when the
  // request is cancelled.
  virtual std::optional<InputLine> askLine(std::wstring_view prompt) = 0;
  // The command a module registered under the name (global or local, "_" for global), if any.
  virtual std::optional<ModuleCommand> moduleCommand(std::wstring_view name) = 0;
  // The LISP function C:NAME as the command NAME; empty when there is none.
  virtual ForeignCommand lispCommand(const std::wstring& upperName) = 0;
};

}  // namespace zyn::editor
