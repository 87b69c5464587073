// The running host: its options, command line, transcript, loaded modules and LISP.
// The ADS services are free functions, so one Host is current at a time (Host::get()).
#pragma once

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
#include "rxdefs.h"

namespace zyn {

namespace lisp {
class Interpreter;
}
namespace db {
class Database;
}
namespace editor {
class InputQueue;
}
class SystemVariables;

struct HostOptions {
  std::vector<std::string> support;  // support path entries, as given (host or Windows form)
  std::vector<std::pair<char, std::string>> drives;  // --drive X=DIR
  std::string codepage = "GBK";                       // the system code page of narrow text
  int digits = 6;                                     // significant digits of printed reals; 0 shortest
  std::optional<double> clock;                        // --clock: cdate stands still but for ticks
  std::string transcriptFile;
  std::vector<std::pair<std::string, std::string>> setVars;  // --set VAR=VALUE, applied at start
  std::ostream* out = nullptr;  // the command line (UTF-8); null: standard output
  std::ostream* err = nullptr;  // error messages; null: standard error
  bool echoToStreams = true;    // false: only the transcript and the captured text see output
};

// One event a line, each with its prefix ("cmd:", "out:", "alert:", "prompt:", ...).
class Transcript {
 public:
  void openFile(const std::string& path);
  void record(std::string_view prefix, std::string_view utf8Text);
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  ~Transcript();

 private:
  std::vector<std::string> lines_;
  std::FILE* file_ = nullptr;
};

// The host's command line. Text arrives as the module and LISP print it: "\n" begins a new
// line. The line a person typed is not echoed, so a "\n" that would only end it prints nothing.
class CommandLine {
 public:
  CommandLine(std::ostream& out, Transcript& transcript, bool echo);
  void write(std::wstring_view text);
  // A line of its own (a value printed by eval), after whatever is pending.
  void writeLine(std::string_view utf8);
  // Ends the pending line, if any, as at the end of a run or before a prompt is answered.
  void finishLine();
  // Everything written so far, for tests.
  const std::string& captured() const { return captured_; }
  void clearCaptured() { captured_.clear(); }

 private:
  void emit(std::string_view utf8);
  void endLine();
  std::ostream& out_;
  Transcript& transcript_;
  bool echo_;
  std::string line_;       // the current line, not yet ended
  bool atInputLine_ = true;  // the line of the (unechoed) input is current
  std::string captured_;
};

struct LoadedModule {
  std::string path;       // as resolved on this machine
  std::string name;       // file name as arxload lists it
  void* handle = nullptr;
  AcRx::AppRetCode (*entry)(AcRx::AppMsgCode, void*) = nullptr;
  bool unloaded = false;
  void* appId() { return this; }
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
  std::unique_ptr<lisp::Interpreter> lisp_;
  std::vector<std::unique_ptr<LoadedModule>> modules_;
  LoadedModule* messageTarget_ = nullptr;
  Host* previous_ = nullptr;
  std::vector<std::string> startupErrors_;
  std::shared_ptr<db::Database> database_;     // made when first asked for
  std::shared_ptr<db::Database> nextDrawing_;  // what newDrawing() makes current
};

}  // namespace zyn
