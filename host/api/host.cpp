// The running host: startup from options, the module messages, drawings and evaluation.
#include "api/host.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "api/dialog_services.h"
#include "api/host_editor_services.h"
#include "api/host_lisp_services.h"
#include "api/input_services.h"
#include "api/point_input.h"
#include "api/runtime_registry.h"
#include "editor/input_queue.h"
#include "editor/editor.h"
#include "editor/sysvars.h"
#include "lisp/interpreter.h"
#include "platform/utf8.h"

namespace zyn {

namespace {
// Which host the C services enter: the one a call is running in, else the newest one alive.
// The hosts themselves hold all their state; this is only the way in.
Host* currentHost = nullptr;
std::vector<Host*> liveHosts;
}

Host* Host::current() { return currentHost; }

Host& Host::get() {
  if (currentHost == nullptr) {
    std::fputs("zyn3: a host service was called with no host running\n", stderr);
    std::abort();
  }
  return *currentHost;
}

Host::CurrentScope::CurrentScope(Host& host) : outer_(currentHost) { currentHost = &host; }

Host::CurrentScope::~CurrentScope() { currentHost = outer_; }

Host::Host(HostOptions options)
    : options_(std::move(options)),
      inputRequests_(std::make_unique<input::RequestState>()),
      pendingKeys_(std::make_unique<input::PendingKeys>()),
      dialogs_(std::make_unique<dialogs::DialogState>()),
      runtime_(std::make_unique<Runtime>()) {
  liveHosts.push_back(this);
  currentHost = this;
  if (!options_.transcriptFile.empty()) {
    std::string error;
    if (!transcript_.openFile(options_.transcriptFile, &error)) startupErrors_.push_back(error);
  }
  commandLine_ = std::make_unique<CommandLine>(options_.out ? *options_.out : std::cout, transcript_,
                                               options_.echoToStreams);
  sysvars_ = std::make_unique<SystemVariables>(VariableSettings{options_.support, options_.drives, options_.clock, options_.screenSize});
  input_ = std::make_unique<editor::InputQueue>();
  editorServices_ = std::make_unique<HostEditorServices>(*this);
  editor_ = std::make_unique<editor::Editor>(*editorServices_, *sysvars_, *commandLine_, transcript_);
  lispServices_ = std::make_unique<HostLispServices>(*this);
  lisp_ = std::make_unique<lisp::Interpreter>(*lispServices_, *editor_);
  lisp_->setBreakRequest(options_.breakRequest);
  lisp_->resetGlobals();
  editor_->database();  // the undo log listens to the drawing from the start
  // Last, so that what the editor sets up at start does not undo them.
  for (const auto& [name, value] : options_.setVars) {
    std::string error;
    if (!sysvars_->setFromText(name, value, &error)) startupErrors_.push_back(error);
  }
}

Host::~Host() {
  Host* outer = currentHost;
  currentHost = this;  // what the editor's cancel callbacks call acts on this host
  commandLine_->finishLine();
  editor_.reset();
  // The interpreter may hold values that refer to modules; it goes first. Module libraries stay
  // mapped: a module frees nothing at unload, and its static data may still be referred to.
  lisp_.reset();
  sysvars_.reset();
  std::erase(liveHosts, this);
  currentHost = outer != this ? outer : liveHosts.empty() ? nullptr : liveHosts.back();
}

std::ostream& Host::errorStream() { return options_.err ? *options_.err : std::cerr; }

LoadedModule* Host::loadModule(const std::string& path, std::string* error) {
  std::error_code ec;
  std::string resolved = std::filesystem::weakly_canonical(path, ec).string();
  if (ec) resolved = path;
  for (auto& m : modules_) {
    if (m->path == resolved && !m->unloaded) {
      if (error) *error = "the module " + resolved + " is already loaded";
      return nullptr;
    }
  }
  void* handle = dlopen(resolved.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    if (error) *error = "cannot load the module " + path + ": " + dlerror();
    return nullptr;
  }
  auto entry = reinterpret_cast<AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*)>(dlsym(handle, "acrxEntryPoint"));
  if (entry == nullptr) {
    if (error) *error = "the file " + path + " is not a module: it has no acrxEntryPoint";
    dlclose(handle);
    return nullptr;
  }
  auto module = std::make_unique<LoadedModule>();
  module->path = resolved;
  module->name = std::filesystem::path(resolved).filename().string();
  module->handle = handle;
  module->entry = entry;
  LoadedModule* m = module.get();
  modules_.push_back(std::move(module));
  send(*m, AcRx::kInitAppMsg);
  send(*m, AcRx::kLoadDwgMsg);
  return m;
}

bool Host::unloadModule(LoadedModule& module) {
  if (module.unloaded) return false;
  send(module, AcRx::kUnloadAppMsg);
  module.unloaded = true;
  lisp_->forgetModule(module);  // its names are no longer defined
  return true;
}

AcRx::AppRetCode Host::send(LoadedModule& module, AcRx::AppMsgCode msg) {
  if (module.unloaded || module.entry == nullptr) return AcRx::kRetError;
  CurrentScope scope(*this);
  LoadedModule* outer = messageTarget_;
  messageTarget_ = &module;
  AcRx::AppRetCode rc = module.entry(msg, module.appId());
  messageTarget_ = outer;
  return rc;
}

void Host::newDrawing() {
  CurrentScope scope(*this);
  database_ = std::move(nextDrawing_);  // null: a fresh one when first asked for
  editor_->database();
  editor_->drawingChanged();
  lisp_->resetGlobals();
  for (auto& m : modules_) {
    if (!m->unloaded) send(*m, AcRx::kLoadDwgMsg);
  }
}

EvalResult Host::eval(std::string_view utf8Source, bool echoValues) {
  return eval(std::wstring_view(fromUtf8(utf8Source)), echoValues);
}

EvalResult Host::eval(std::wstring_view source, bool echoValues, std::string_view sourceName) {
  return evaluate(source, echoValues, sourceName, true);
}

EvalResult Host::run(std::wstring_view source, std::string_view sourceName) {
  return evaluate(source, false, sourceName, false);
}

EvalResult Host::evaluate(std::wstring_view source, bool echoValues, std::string_view sourceName, bool printValues) {
  CurrentScope scope(*this);
  EvalResult result;
  auto report = [&](const lisp::EvalOutcome& outcome) {
    if (!outcome.ok) {
      result.error = toUtf8(outcome.error);
      result.location = toUtf8(outcome.location);
      if (!outcome.userHandled) {
        commandLine_->finishLine();
        // The location goes with the default message only: a user *error* says what it wants.
        for (const std::string* line : {&result.error, &result.location}) {
          if (line->empty()) continue;
          transcript_.record("out:", *line);
          if (options_.echoToStreams) errorStream() << *line << std::endl;
        }
      }
      return;
    }
    if (!printValues) return;
    std::string printed = outcome.hasValue ? toUtf8(outcome.printed) : std::string();
    result.values.push_back(printed);
    if (echoValues && outcome.hasValue) commandLine_->writeLine(printed);
  };
  result.ok = lisp_->evalSource(source, report, fromUtf8(sourceName), printValues);
  return result;
}

}  // namespace zyn
