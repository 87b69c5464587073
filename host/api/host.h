// The running host: its options, command line, transcript, editor, loaded modules and LISP, and
// the state of every service the module calls. Hosts share nothing; several may live at once.
// The ADS services are free functions, so they work on the current host (Host::get()): the
// one whose eval, module message or drawing change is running, else the one made last.
#pragma once

#include <atomic>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acdbads.h"
#include "api/platform_access.h"
#include "editor/command_line.h"
#include "editor/transcript.h"
#include "lisp/loaded_module.h"
#include "rxdefs.h"

namespace zyn {

namespace lisp {
class HostServices;
class Interpreter;
}
namespace db {
class Database;
}
namespace editor {
class Editor;
class EditorServices;
class InputQueue;
}
namespace input {
struct PendingKeys;
struct RequestState;
}
namespace dialogs {
struct DialogState;
}
namespace api {
class DocumentManager;
}
class SystemVariables;
struct Runtime;

struct HostOptions {
  std::vector<std::string> support;  // support path entries, as given (host or Windows form)
  std::vector<std::pair<char, std::string>> drives;  // --drive X=DIR
  std::string codepage = "GBK";                       // the system code page of narrow text
  int digits = 6;                                     // significant digits of printed reals; 0 shortest
  std::optional<double> clock;                        // --clock: cdate stands still but for ticks
  std::string transcriptFile;
  std::vector<std::pair<std::string, std::string>> setVars;  // --set VAR=VALUE, applied at start
  std::optional<std::pair<double, double>> screenSize;        // --screen WxH: screensize in pixels
  std::ostream* out = nullptr;  // the command line (UTF-8); null: standard output
  std::ostream* err = nullptr;  // error messages; null: standard error
  bool echoToStreams = true;    // false: only the transcript and the captured text see output
  // Set by a break (Ctrl-C); the evaluation in progress polls it and stops. Null: no breaks.
  std::atomic<bool>* breakRequest = nullptr;
};

struct EvalResult {
  bool ok = false;
  std::vector<std::string> values;  // each value printed as prin1 prints it (UTF-8); "" for no value
  std::string error;                // AutoLISP's message, "; error: ..."
  std::string location;             // for a read error in a file: "FILE:LINE: ...", shown after it
};

class Host {
 public:
  explicit Host(HostOptions options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host& get();        // the current host; ends the process if there is none
  static Host* current();    // or null

  // Makes a host current for the time of a call into it (its services then act on it).
  class CurrentScope {
   public:
    explicit CurrentScope(Host& host);
    ~CurrentScope();
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

   private:
    Host* outer_;
  };

  const HostOptions& options() const { return options_; }
  // What the platform layer is handed: the options' drives, code page and support path, and
  // the replacement faults a test sets.
  platform::PlatformSettings& platformSettings() { return platformSettings_; }
  const platform::PlatformSettings& platformSettings() const { return platformSettings_; }
  // The toolkit's application services, whose working database is this host's drawing.
  AcDbHostApplicationServices& applicationServices() { return applicationServices_; }
  Transcript& transcript() { return transcript_; }
  CommandLine& commandLine() { return *commandLine_; }
  std::ostream& errorStream();
  lisp::Interpreter& lisp() { return *lisp_; }
  SystemVariables& sysvars() { return *sysvars_; }
  // The answers interactive requests take: script lines, then the terminal if one is attached.
  editor::InputQueue& input() { return *input_; }
  editor::Editor& editor() { return *editor_; }

  // The state of the services the module calls, this host's alone.
  input::RequestState& inputRequests() { return *inputRequests_; }
  input::PendingKeys& pendingKeys() { return *pendingKeys_; }
  dialogs::DialogState& dialogs() { return *dialogs_; }
  Runtime& runtime() { return *runtime_; }

  // Modules. loadModule dlopens the file and sends kInitAppMsg and then kLoadDwgMsg.
  LoadedModule* loadModule(const std::string& path, std::string* error);
  bool unloadModule(LoadedModule& module);
  const std::vector<std::unique_ptr<LoadedModule>>& modules() const { return modules_; }
  AcRx::AppRetCode send(LoadedModule& module, AcRx::AppMsgCode msg);
  // The module a message is being sent to now (acedDefun registers for it), or null.
  LoadedModule* messageTarget() const { return messageTarget_; }

  // A new drawing: a fresh database, fresh LISP globals, then kLoadDwgMsg to every loaded module.
  void newDrawing();
  // A new drawing whose database is the one given (a drawing loaded from a file).
  void newDrawing(std::unique_ptr<db::Database> drawing);
  // The drawing's database.
  db::Database& database();
  // The same, shared: it lives on while the caller holds it, after the host is gone. Null
  // while no drawing has been made.
  std::shared_ptr<db::Database> sharedDatabase() const;
  // The document manager the toolkit reaches (acDocManagerPtr), made when first asked for.
  api::DocumentManager& documents();

  // Evaluates every expression of the LISP text in order and collects the printed values.
  // With echoValues each value is also written on the command line, a line of its own, right
  // after what evaluating it printed (what `zyn3 eval` shows). An error is shown on the error
  // stream and in the transcript unless a user *error* handled it, followed by its location
  // when it is a read error of a file.
  EvalResult eval(std::string_view utf8Source, bool echoValues = false);
  // The same for a wide source (a file already decoded). sourceName, the file as the person
  // named it, locates a read error in it.
  EvalResult eval(std::wstring_view source, bool echoValues = false, std::string_view sourceName = {});
  // Runs a program as eval does, but its values are neither shown nor formatted: nobody reads
  // them (values stays empty). Errors are shown as by eval.
  EvalResult run(std::wstring_view source, std::string_view sourceName);

  // Problems met while starting (a bad --set, an unopenable transcript), one message each.
  const std::vector<std::string>& startupErrors() const { return startupErrors_; }

 private:
  EvalResult evaluate(std::wstring_view source, bool echoValues, std::string_view sourceName, bool printValues);

  HostOptions options_;
  platform::PlatformSettings platformSettings_ = platformSettingsOf(options_);
  AcDbHostApplicationServices applicationServices_{*this};
  Transcript transcript_;
  std::unique_ptr<CommandLine> commandLine_;
  std::unique_ptr<SystemVariables> sysvars_;
  std::unique_ptr<editor::InputQueue> input_;
  std::unique_ptr<input::RequestState> inputRequests_;
  std::unique_ptr<input::PendingKeys> pendingKeys_;
  std::unique_ptr<dialogs::DialogState> dialogs_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<editor::EditorServices> editorServices_;
  std::unique_ptr<editor::Editor> editor_;
  std::unique_ptr<lisp::HostServices> lispServices_;
  std::unique_ptr<lisp::Interpreter> lisp_;
  std::vector<std::unique_ptr<LoadedModule>> modules_;
  LoadedModule* messageTarget_ = nullptr;
  std::vector<std::string> startupErrors_;
  std::shared_ptr<db::Database> database_;     // made when first asked for
  std::shared_ptr<db::Database> nextDrawing_;  // what newDrawing() makes current
  std::shared_ptr<api::DocumentManager> documents_;  // made when first asked for
};

}  // namespace zyn
