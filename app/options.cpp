// The command line of zyn3, parsed with CLI11.
#include "app/options.h"

#include "editor/sysvars.h"
#include "io/dxf_file.h"
#include "platform/codepage.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <sstream>

namespace zyn::app {

std::string programFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

namespace {

std::vector<std::string> splitSupportPath(const std::string& text) {
  std::vector<std::string> entries;
  std::stringstream in(text);
  std::string entry;
  while (std::getline(in, entry, ';')) {
    if (!entry.empty()) entries.push_back(entry);
  }
  return entries;
}

bool splitAssignment(const std::string& text, std::string& name, std::string& value) {
  auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  name = text.substr(0, eq);
  value = text.substr(eq + 1);
  return true;
}

}  // namespace

bool parseCommandLine(int argc, char** argv, Invocation& out, int& exitCode) {
  CLI::App app{"zyn3 - run AutoLISP and the zyn3_kernal module in a headless CAD host"};
  app.require_subcommand(1);
  app.fallthrough();

  std::string support, clock, screen;
  std::vector<std::string> sets, drives;
  app.add_option("--module", out.modulePath, "the module to load (default: zyn3_kernal.so beside zyn3)");
  app.add_option("--support", support, "the support path, entries separated by ';'");
  app.add_option("--set", sets, "set a system variable at start: VAR=VALUE")->take_all();
  app.add_option("--drive", drives, "map a drive letter to a folder: X=DIR")->take_all();
  app.add_option("--transcript", out.host.transcriptFile, "record every event in FILE");
  app.add_option("--codepage", out.host.codepage, "the system code page of narrow text (default GBK)");
  app.add_option("--digits", out.host.digits, "significant digits of printed reals (0: shortest exact)")
      ->check(CLI::Range(0, 17));
  app.add_option("--clock", clock, "a fixed clock YYYYMMDD.HHMMSSmmm for cdate");
  app.add_option("--drawing", out.drawingFile, "open this DXF drawing first");
  app.add_option("--save", out.saveFile, "save the drawing as DXF after the run");
  app.add_option("--save-version", out.saveVersion,
                 "the DXF version --save writes: R2000, R2018 or R12 (default: R2018 for a drawing read from "
                 "R2007 or later, R2000 otherwise)")
      ->check([](const std::string& v) {
        return zyn::io::dxfVersionFromName(v) ? std::string() : "expected R12, R2000 or R2018, not " + v;
      });
  app.add_option("--png", out.pngFile, "render the drawing to a PNG after the run");
  app.add_option("--screen", screen, "the screen's size in pixels, WxH (screensize; default 1024x768)");
  app.add_option("--input", out.inputFile, "answer interactive requests from the lines of FILE");

  auto* eval = app.add_subcommand("eval", "evaluate LISP expressions; print the value of each");
  eval->add_option("expressions", out.args, "LISP expressions")->required();
  auto* run = app.add_subcommand("run", "run a LISP program");
  run->add_option("file", out.args, "FILE.lsp")->required()->expected(1);
  app.add_subcommand("repl", "interactive command line: LISP expressions and host commands");
  auto* render = app.add_subcommand("render", "picture of a drawing (DXF) or a slide (FILE.sld, LIB.slb:NAME)");
  render->add_option("files", out.args, "IN OUT")->required()->expected(2);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = app.exit(e);
    if (exitCode == 0) return false;
    exitCode = 2;
    return false;
  }
  for (auto* sub : app.get_subcommands()) out.command = sub->get_name();

  if (!platform::isSupportedCodepage(out.host.codepage)) {
    std::cerr << "zyn3: the code page \"" << out.host.codepage
              << "\" is not one this machine converts (try GBK, CP936, BIG5, CP1252, UTF-8)\n";
    exitCode = 2;
    return false;
  }
  if (!support.empty()) out.host.support = splitSupportPath(support);
  for (const auto& s : sets) {
    std::string name, value;
    if (!splitAssignment(s, name, value)) {
      std::cerr << "zyn3: --set takes VAR=VALUE, not \"" << s << "\"\n";
      exitCode = 2;
      return false;
    }
    out.host.setVars.emplace_back(name, value);
  }
  for (const auto& d : drives) {
    std::string name, dir;
    if (!splitAssignment(d, name, dir) || name.size() != 1 || !std::isalpha(static_cast<unsigned char>(name[0]))) {
      std::cerr << "zyn3: --drive takes a letter and a folder, X=DIR, not \"" << d << "\"\n";
      exitCode = 2;
      return false;
    }
    out.host.drives.emplace_back(static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))), dir);
  }
  if (!clock.empty()) {
    char* end = nullptr;
    double value = std::strtod(clock.c_str(), &end);
    std::string why;
    if (end == clock.c_str() || *end != 0 || !SystemVariables::checkClock(value, &why)) {
      std::cerr << "zyn3: --clock takes YYYYMMDD.HHMMSSmmm, e.g. 20260315.10111234, not \"" << clock << "\""
                << (why.empty() ? "" : ": " + why) << "\n";
      exitCode = 2;
      return false;
    }
    out.host.clock = value;
  }
  if (!screen.empty()) {
    char* end = nullptr;
    const double width = std::strtod(screen.c_str(), &end);
    const bool hasX = end && (*end == 'x' || *end == 'X');
    const double height = hasX ? std::strtod(end + 1, &end) : 0.0;
    if (!hasX || *end != 0 || !(width >= 1.0) || !(height >= 1.0)) {
      std::cerr << "zyn3: --screen takes the width and height in pixels, WxH, e.g. 1024x768, not \"" << screen << "\"\n";
      exitCode = 2;
      return false;
    }
    out.host.screenSize = std::make_pair(width, height);
  }
  if (out.modulePath.empty()) out.modulePath = programFolder() + "/zyn3_kernal.so";
  if (out.host.support.empty()) {
    std::error_code ec;
    auto dflt = std::filesystem::weakly_canonical(std::filesystem::path(programFolder()) / ".." / "support", ec);
    if (!ec) out.host.support.push_back(dflt.string());
  }
  return true;
}

}  // namespace zyn::app
