// zyn3: starts the host, loads the module as the host loads a module, and runs LISP.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "api/drawing_files.h"
#include "api/host.h"
#include "app/break_signal.h"
#include "app/input_source.h"
#include "app/options.h"
#include "app/repl.h"
#include "io/render.h"
#include "platform/text_encoding.h"

namespace {

constexpr int kExitInterrupted = 128 + 2;  // 128 + SIGINT

int runFile(zyn::Host& host, const std::string& path) {
  std::wstring source;
  std::string error;
  if (!zyn::platform::readTextFile(path, host.platformSettings().codepage, &source, &error)) {
    std::cerr << "zyn3: " << error << "\n";
    return 2;
  }
  return host.run(std::wstring_view(source), path).ok ? 0 : 1;
}

int evalExpressions(zyn::Host& host, const std::vector<std::string>& expressions) {
  for (const auto& expr : expressions) {
    if (!host.eval(std::string_view(expr), true).ok) return 1;
  }
  return 0;
}

// A drawing of many objects takes a while to free, one allocation at a time, and the system
// frees a process's memory at once when it ends: the program keeps its drawing to the end. The
// host itself is still destroyed as usual (its transcript closed, its editor detached), and the
// drawing's destruction only frees memory. A sanitizer build frees everything so that its leak
// check keeps its meaning.
void keepDrawingToExit(zyn::Host& host) {
#if !defined(__SANITIZE_ADDRESS__) && !defined(ZYN_SANITIZE_BUILD)
  static auto* kept = new std::shared_ptr<zyn::db::Database>();
  *kept = host.sharedDatabase();
#else
  (void)host;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  zyn::app::Invocation inv;
  int exitCode = 0;
  if (!zyn::app::parseCommandLine(argc, argv, inv, exitCode)) return exitCode;

  // Ctrl-C breaks the evaluation in progress (the REPL goes on, a program ends with 130).
  zyn::app::installBreakHandler(inv.command == "repl" ? zyn::app::BreakMode::Session : zyn::app::BreakMode::Program);
  inv.host.breakRequest = &zyn::app::breakRequest();
  zyn::Host host(inv.host);
  if (!host.startupErrors().empty()) {
    for (const auto& e : host.startupErrors()) std::cerr << "zyn3: " << e << "\n";
    return 2;
  }
  if (inv.command == "render") return zyn::io::renderCommand(inv.args.at(0), inv.args.at(1), host.platformSettings(), std::cerr);
  std::string error;
  if (!zyn::app::attachInput(host, inv.inputFile, inv.command == "repl", &error)) {
    std::cerr << "zyn3: " << error << "\n";
    return 2;
  }
  // The drawing opens before the module loads, as the host opens a drawing and then its
  // applications.
  if (!inv.drawingFile.empty() && !zyn::loadDxf(host, inv.drawingFile, &error)) {
    std::cerr << "zyn3: " << error << "\n";
    return 2;
  }
  if (host.loadModule(inv.modulePath, &error) == nullptr) {
    std::cerr << "zyn3: " << error << "\n";
    return 2;
  }

  int rc = 0;
  if (inv.command == "eval") rc = evalExpressions(host, inv.args);
  else if (inv.command == "run") rc = runFile(host, inv.args.at(0));
  else if (inv.command == "repl") rc = zyn::app::runRepl(host);
  // A program that a Ctrl-C broke ends as the shell reports an interrupted one.
  if (rc == 1 && inv.command != "repl" && zyn::app::breakSeen()) rc = kExitInterrupted;
  // A failed run saves nothing, so the file that was there stays as it was.
  if (rc == 0 && !inv.saveFile.empty()) {
    std::string warning;
    if (!zyn::saveDxf(host, inv.saveFile, zyn::io::dxfVersionFromName(inv.saveVersion), &warning, &error)) {
      std::cerr << "zyn3: " << error << "\n";
      rc = 2;
    } else if (!warning.empty()) {
      std::cerr << "zyn3: warning: " << inv.saveFile << ": " << warning << "\n";
    }
  }
  // A picture drawn with warnings (a font missing from the support path) still ends a good run well;
  // only a picture that could not be written fails it.
  if (rc == 0 && !inv.pngFile.empty() && zyn::renderCurrentDrawing(host, inv.pngFile, std::cerr) == 2) rc = 2;
  host.commandLine().finishLine();
  std::cout.flush();
  keepDrawingToExit(host);
  return rc;
}
