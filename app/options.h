// The command line of zyn3: what to do and the host options it was given.
#pragma once

#include <string>
#include <vector>

#include "api/host.h"

namespace zyn::app {

struct Invocation {
  std::string command;               // eval, run, repl, render
  std::vector<std::string> args;     // expressions (eval), the file (run), in and out (render)
  HostOptions host;
  std::string modulePath;            // --module, or the module beside the program
  std::string drawingFile;           // --drawing
  std::string saveFile;              // --save
  std::string saveVersion;           // --save-version: R12, R2000, R2018 (default: the drawing's)
  std::string pngFile;               // --png
  std::string inputFile;             // --input
};

// Parses argv. On --help or a usage error returns false with exitCode set (and the message
// printed).
bool parseCommandLine(int argc, char** argv, Invocation& out, int& exitCode);

// The folder of the running program.
std::string programFolder();

}  // namespace zyn::app
