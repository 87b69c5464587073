// Built-ins of the running system: arxload arxunload arx ver exit quit.
#include <filesystem>
#include <string>

#include "acedads.h"
#include "editor/editor.h"
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"
#include "lisp/letter_case.h"
#include "platform/paths.h"
#include "platform/utf8.h"

namespace zyn::lisp {

namespace {

bool endsWith(const std::wstring& s, std::wstring_view tail) {
  return s.size() >= tail.size() && toLower(s.substr(s.size() - tail.size())) == tail;
}

// The names tried for a module: as given, then with .so (an .arx ending read as .so).
std::vector<std::wstring> moduleCandidates(const std::wstring& name) {
  std::vector<std::wstring> names{name};
  if (endsWith(name, L".arx")) names.push_back(name.substr(0, name.size() - 4) + L".so");
  else if (!endsWith(name, L".so")) names.push_back(name + L".so");
  return names;
}

// A failure gives the onfailure argument when there is one, else the error.
Value failed(Args& args, std::wstring_view error, const std::wstring& message) {
  if (!message.empty()) {
    writeCommandLine(args.interp(), L"\n" + message);
    args.interp().services.commandLine().finishLine();
  }
  if (args.has(1)) return args[1];
  raise(std::wstring(error));
}

// (arxload name [onfailure]): loads a module found as given or along the support path and sends
// it the initialisation and drawing-load messages.
Value arxloadOf(Args& args) {
  args.expect(1, 2);
  const std::wstring& name = args.string(0);
  std::string hostPath;
  for (const std::wstring& candidate : moduleCandidates(name)) {
    ACHAR buffer[4096];
    if (acedFindFile(candidate.c_str(), buffer, sizeof buffer / sizeof buffer[0]) != RTNORM) continue;
    hostPath = platform::toHostPath(buffer, args.interp().editor.services().platformSettings().drives);
    if (!hostPath.empty()) break;
  }
  if (hostPath.empty()) return failed(args, L"ARXLOAD failed", L"Cannot find the module " + name + L".");
  std::string error;
  if (!args.interp().services.loadModule(hostPath, &error)) return failed(args, L"ARXLOAD failed", fromUtf8(error) + L".");
  return args[0];
}

// A loaded module answers to its file name, with or without the extension (.arx read as .so),
// or to its full path; letter case is ignored.
bool isModuleNamed(const LoadedModule& m, const std::wstring& name, const platform::DriveList& drives) {
  std::wstring given = toLower(name);
  for (wchar_t& c : given)
    if (c == L'\\') c = L'/';
  if (endsWith(given, L".arx")) given = given.substr(0, given.size() - 4) + L".so";
  std::wstring file = toLower(fromUtf8(m.name));
  std::wstring stem = endsWith(file, L".so") ? file.substr(0, file.size() - 3) : file;
  if (given == file || given == stem) return true;
  std::string host = platform::toHostPath(name, drives);
  if (host.empty()) return false;
  std::error_code ec;
  std::string resolved = std::filesystem::weakly_canonical(host, ec).string();
  return !ec && (resolved == m.path || resolved + ".so" == m.path);
}

Value arxunloadOf(Args& args) {
  args.expect(1, 2);
  const std::wstring& name = args.string(0);
  HostServices& host = args.interp().services;
  for (const auto& m : host.modules()) {
    if (m->unloaded || !isModuleNamed(*m, name, args.interp().editor.services().platformSettings().drives)) continue;
    host.unloadModule(*m);
    return args[0];
  }
  return failed(args, L"ARXUNLOAD failed", L"The module " + name + L" is not loaded.");
}

Value arxOf(Args& args) {
  args.expect(0);
  ListBuilder out;
  for (const auto& m : args.interp().services.modules())
    if (!m->unloaded) out.add(makeString(fromUtf8(m->name)));
  return out.take();
}

Value verOf(Args& args) {
  args.expect(0);
  return makeString(L"Visual LISP 2025 (en)");
}

Value exitOf(Args& args) {
  args.expect(0);
  raise(L"quit / exit abort");
}

}  // namespace

ZYN_LISP_BUILTIN(L"arxload", arxloadOf);
ZYN_LISP_BUILTIN(L"arxunload", arxunloadOf);
ZYN_LISP_BUILTIN(L"arx", arxOf);
ZYN_LISP_BUILTIN(L"ver", verOf);
ZYN_LISP_BUILTIN(L"exit", exitOf);
ZYN_LISP_BUILTIN(L"quit", exitOf);

}  // namespace zyn::lisp
