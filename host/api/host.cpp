// The running host: startup from options, the module messages, drawings and evaluation.
#include "api/host.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "api/runtime_registry.h"
#include "editor/input_queue.h"
#include "editor/editor.h"
#include "editor/sysvars.h"
#include "lisp/interpreter.h"
#include "platform/utf8.h"

namespace zyn {

namespace {
Host* currentHost = nullptr;
}

Host* Host::current() { return currentHost; }

Host& Host::get() {
  if (currentHost == nullptr) {
    std::fputs("zyn3: a host service was called with no host running\n", stderr);
    std::abort();
  }
  return *currentHost;
}

Host::Host(HostOptions options) : options_(std::move(options)) {
  previous_ = currentHost;
  currentHost = this;
  // The runtime is process-wide, as the host's is; a new host starts it over so that records
  // keyed by a reused module address are never stale.
  resetRuntime();
  if (!options_.transcriptFile.empty()) {
    try {
      transcript_.openFile(options_.transcriptFile);
    } catch (const std::exception& e) {
      startupErrors_.push_back(e.what());
    }
  }
  commandLine_ = std::make_unique<CommandLine>(options_.out ? *options_.out : std::cout, transcript_,
                                               options_.echoToStreams);
  sysvars_ = std::make_unique<SystemVariables>(options_);
  input_ = std::make_unique<editor::InputQueue>();
  lisp_ = std::make_unique<lisp::Interpreter>(*this);
  lisp_->resetGlobals();
  editor::attachEditor(*this);
  // Last, so that what the editor sets up at start does not undo them.
  for (const auto& [name, value] : options_.setVars) {
    std::string error;
    if (!sysvars_->setFromText(name, value, &error)) startupErrors_.push_back(error);
  }
}

Host::~Host() {
  commandLine_->finishLine();
  editor::detachEditor(*this);
  // The interpreter may hold values that refer to modules; it goes first. Module libraries stay
  // mapped: a module frees nothing at unload, and its static data may still be referred to.
  lisp_.reset();
  sysvars_.reset();
  currentHost = previous_;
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
  LoadedModule* outer = messageTarget_;
  messageTarget_ = &module;
  AcRx::AppRetCode rc = module.entry(msg, module.appId());
  messageTarget_ = outer;
  return rc;
}

void Host::newDrawing() {
  database_ = std::move(nextDrawing_);  // null: a fresh one when first asked for
  editor::drawingChanged(*this);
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

// --- transcript ---------------------------------------------------------------------------

void Transcript::openFile(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) throw std::runtime_error("cannot write the transcript " + path);
}

Transcript::~Transcript() {
  if (file_ != nullptr) std::fclose(file_);
}

void Transcript::record(std::string_view prefix, std::string_view utf8Text) {
  std::string line;
  line.reserve(prefix.size() + 1 + utf8Text.size());
  line.append(prefix).append(" ").append(utf8Text);
  if (file_ != nullptr) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
  }
  lines_.push_back(std::move(line));
}

// --- command line -------------------------------------------------------------------------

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

void CommandLine::write(std::wstring_view text) {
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
