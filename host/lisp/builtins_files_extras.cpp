// File built-ins beyond the basic ones: vl-file-size vl-file-systime vl-filename-mktemp getfiled.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "editor/editor.h"
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"
#include "platform/paths.h"

namespace zyn::lisp {

namespace {

const platform::DriveList& drivesOf(Args& args) { return args.interp().editor.services().platformSettings().drives; }

// The size in bytes, 0 for a folder; nil when there is nothing of that name.
Value vlFileSizeOf(Args& args) {
  args.expect(1);
  std::string host = platform::toHostPath(args.string(0), drivesOf(args));
  std::error_code ec;
  if (host.empty() || !std::filesystem::exists(host, ec)) return Value();
  if (std::filesystem::is_directory(host, ec)) return Value::integer(0);
  auto size = std::filesystem::file_size(host, ec);
  return ec ? Value() : Value::integer(int32_t(size));
}

// The last change of a file as (year month weekday day hours minutes seconds milliseconds),
// weekday 0 being Sunday, in local time; nil for a missing file or a folder.
Value vlFileSystimeOf(Args& args) {
  args.expect(1);
  std::string host = platform::toHostPath(args.string(0), drivesOf(args));
  std::error_code ec;
  if (host.empty() || !std::filesystem::is_regular_file(host, ec)) return Value();
  auto written = std::filesystem::last_write_time(host, ec);
  if (ec) return Value();
  auto system = std::chrono::file_clock::to_sys(written);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
  std::time_t seconds = std::time_t(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  int values[] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_wday, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec,  int(ms % 1000)};
  ListBuilder out;
  for (int v : values) out.add(Value::integer(v));
  return out.take();
}

// (vl-filename-mktemp [pattern folder extension]): a name for a file that does not exist yet:
// the folder (the pattern's own, else the argument, else the temporary folder), the first five
// characters of the pattern's base name ("$VL~~" without one) followed by the first three-digit
// number from 001 that makes a free name, and the pattern's extension (else the argument's).
// The file is not made.
Value vlFilenameMktempOf(Args& args) {
  args.expect(0, 3);
  std::wstring pattern = args.has(0) && !args[0].isNil() ? args.string(0) : L"$VL~~";
  std::wstring folder = args.has(1) && !args[1].isNil() ? args.string(1) : L"";
  std::wstring extension = args.has(2) && !args[2].isNil() ? args.string(2) : L"";
  size_t slash = pattern.find_last_of(L"\\/");
  if (slash != std::wstring::npos) {
    folder = pattern.substr(0, slash);
    pattern = pattern.substr(slash + 1);
  }
  size_t dot = pattern.rfind(L'.');
  if (dot != std::wstring::npos) {
    extension = pattern.substr(dot);
    pattern = pattern.substr(0, dot);
  }
  if (!extension.empty() && extension[0] != L'.') extension = L"." + extension;
  if (pattern.empty()) pattern = L"$VL~~";
  pattern = pattern.substr(0, 5);
  const platform::DriveList& drives = drivesOf(args);
  if (folder.empty()) {
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    folder = platform::toWindowsPath(ec ? std::string(".") : temp.string(), drives);
  }
  while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  const wchar_t* separator = folder.find(L'/') != std::wstring::npos ? L"/" : L"\\";
  for (int n = 1; n < 1000; ++n) {
    wchar_t digits[8];
    std::swprintf(digits, 8, L"%03d", n);
    std::wstring name = folder + separator + pattern + digits + extension;
    std::error_code ec;
    if (!std::filesystem::exists(platform::toHostPath(name, drives), ec)) return makeString(name);
  }
  return Value();
}

// (getfiled title default extension flags): a headless host has no file dialog; the title is
// the prompt and the next line of input is the file's name. Enter or a cancel gives nil.
Value getfiledOf(Args& args) {
  args.expect(4);
  const std::wstring& title = args.string(0);
  args.string(1);
  args.string(2);
  args.integer(3);
  std::optional<editor::InputLine> line = args.interp().services.askLine(title + L": ");
  if (!line || line->text.empty()) return Value();
  return makeString(line->text);
}

}  // namespace

ZYN_LISP_BUILTIN(L"vl-file-size", vlFileSizeOf);
ZYN_LISP_BUILTIN(L"vl-file-systime", vlFileSystimeOf);
ZYN_LISP_BUILTIN(L"vl-filename-mktemp", vlFilenameMktempOf);
ZYN_LISP_BUILTIN(L"getfiled", getfiledOf);

}  // namespace zyn::lisp
