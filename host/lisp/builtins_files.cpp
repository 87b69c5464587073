// File built-ins: open close read-line write-line read-char write-char findfile load getenv
// setenv, and the vl-file-... and vl-filename-... families with vl-directory-files vl-mkdir.
// Every path goes through the host's file calls, so Windows paths work and answers come back
// in Windows form.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "acedads.h"
#include "acfileio.h"
#include "editor/editor.h"
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"
#include "lisp/reader.h"
#include "lisp/text_streams.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"
#include "platform/utf8.h"

namespace zyn::lisp {

namespace {

const platform::PlatformSettings& settingsOf(Args& args) { return args.interp().editor.services().platformSettings(); }

bool readAllBytes(const std::wstring& path, std::string& bytes) {
  std::FILE* f = acfsOpen(path.c_str(), L"rb");
  if (!f) return false;
  // Only a plain file is loaded: a device may never end.
  struct stat st;
  if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    return false;
  }
  bytes.reserve(bytes.size() + static_cast<size_t>(st.st_size));
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, got);
  bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

// (open name mode [encoding]): "r" reads, "w" writes anew, "a" appends; nil when the file
// cannot be opened or the encoding is unknown.
Value openOf(Args& args) {
  args.expect(2, 3);
  const std::wstring& name = args.string(0);
  std::wstring mode = args.string(1);
  if (mode.size() != 1) return Value();
  wchar_t m = static_cast<wchar_t>(mode[0] | 0x20);
  if (m != L'r' && m != L'w' && m != L'a') return Value();
  std::optional<TextEncodingName> encoding;
  if (args.has(2) && !args[2].isNil()) {
    encoding = parseEncodingName(args.string(2), settingsOf(args).codepage);
    if (!encoding) return Value();
  }
  std::FILE* stream = nullptr;
  if (m == L'r') {
    std::string bytes;
    if (!readAllBytes(name, bytes)) return Value();
    stream = decodedReader(bytes, encoding, settingsOf(args).codepage);
  } else {
    bool atStart = true;
    if (m == L'a') {
      std::string existing;
      if (readAllBytes(name, existing)) {
        atStart = existing.empty();
        // Appending without an encoding keeps to the one the file already has.
        if (!encoding && !atStart && platform::detectTextEncoding(existing) == platform::TextEncoding::Codepage)
          encoding = parseEncodingName(L"ansi", settingsOf(args).codepage);
      }
    }
    std::FILE* target = acfsOpen(name.c_str(), m == L'w' ? L"wb" : L"ab");
    if (!target) return Value();
    stream = encodingWriter(target, encoding.value_or(TextEncodingName{}), atStart);
  }
  if (!stream) return Value();
  return Value::object(new File(stream, name, std::wstring(1, m)));
}

Value closeOf(Args& args) {
  args.expect(1);
  File& f = args.file(0);
  std::fclose(f.stream);
  f.stream = nullptr;
  return Value();
}

// A file opened for writing reads as ended; what is written to one opened for reading is lost.
File& writableFile(const Args& args, size_t i) { return args.file(i); }
File& readableFile(const Args& args, size_t i) { return args.file(i); }

void writeText(std::FILE* stream, std::wstring_view text) {
  std::string utf8 = toUtf8(text);
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

// One UTF-8 character of the stream, or -1 at its end.
long readCharacter(std::FILE* stream) {
  int c = std::fgetc(stream);
  if (c == EOF) return -1;
  std::string bytes(1, static_cast<char>(c));
  size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  while (bytes.size() < need) {
    int next = std::fgetc(stream);
    if (next == EOF) break;
    bytes += static_cast<char>(next);
  }
  std::wstring w = fromUtf8(bytes);
  return w.empty() ? -1 : static_cast<long>(w[0]);
}

// A line typed at the keyboard: the next answer of the input queue.
std::wstring keyboardLine(Interp& interp) {
  std::optional<editor::InputLine> in = interp.services.askLine(L"");
  if (!in) raise(L"Function cancelled");
  return in->text;
}


// The next line, without its line end; nil at the end of the file.
Value readLineOf(Args& args) {
  args.expect(0, 1);
  if (!args.has(0) || args[0].isNil()) return makeString(keyboardLine(args.interp()));
  File& f = readableFile(args, 0);
  std::string line;
  int c;
  bool any = false;
  while ((c = std::fgetc(f.stream)) != EOF) {
    any = true;
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  if (!any) return Value();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return makeString(fromUtf8(line));
}

// The string and a line end; on the command line the string alone on its line.
Value writeLineOf(Args& args) {
  args.expect(1, 2);
  const std::wstring& text = args.string(0);
  if (!args.has(1) || args[1].isNil()) {
    writeCommandLine(args.interp(), text + L"\n");
    return args[0];
  }
  File& f = writableFile(args, 1);
  writeText(f.stream, text + L"\n");
  return args[0];
}

// The next character's code; a line end (CR LF or LF) reads as 10; nil at the end.
Value readCharOf(Args& args) {
  args.expect(0, 1);
  if (!args.has(0) || args[0].isNil()) {
    std::wstring& rest = args.interp().keyboardRest;
    if (!args.interp().keyboardRestValid) {
      rest = keyboardLine(args.interp());
      args.interp().keyboardRestValid = true;
    }
    if (rest.empty()) {
      args.interp().keyboardRestValid = false;
      return Value::integer(10);
    }
    wchar_t c = rest.front();
    rest.erase(0, 1);
    return Value::integer(static_cast<int32_t>(c));
  }
  File& f = readableFile(args, 0);
  long c = readCharacter(f.stream);
  if (c < 0) return Value();
  if (c == '\r') {
    int next = std::fgetc(f.stream);
    if (next == '\n') return Value::integer(10);
    if (next != EOF) std::ungetc(next, f.stream);
  }
  return Value::integer(static_cast<int32_t>(c));
}

Value writeCharOf(Args& args) {
  args.expect(1, 2);
  int32_t code = args.integer(0);
  if (code < 0 || code > 0x10FFFF) raiseBadValue(L"character code", args[0]);
  std::wstring text(1, static_cast<wchar_t>(code));
  if (!args.has(1) || args[1].isNil()) {
    writeCommandLine(args.interp(), text);
    return args[0];
  }
  writeText(writableFile(args, 1).stream, text);
  return args[0];
}

std::optional<std::wstring> found(const std::wstring& name) {
  ACHAR buffer[4096];
  if (acedFindFile(name.c_str(), buffer, sizeof buffer / sizeof buffer[0]) != RTNORM) return std::nullopt;
  return std::wstring(buffer);
}

Value findfileOf(Args& args) {
  args.expect(1);
  std::optional<std::wstring> path = found(args.string(0));
  return path ? makeString(*path) : Value();
}

bool hasExtension(const std::wstring& name) {
  std::wstring ext;
  acfsSplitPath(name.c_str(), nullptr, nullptr, nullptr, &ext);
  return !ext.empty();
}

// The value of the last expression; reads and evaluates the file's expressions in order. A read
// error names the file by `name`.
template <class Unit>
Value loadSource(Interp& interp, std::basic_string_view<Unit> source, const std::wstring& name) {
  BasicReader<Unit> reader(interp.symbols, interp.symQuote, source, name);
  Value form, last;
  while (reader.next(form)) last = evaluate(interp, form);
  return last;
}

// The text read as decodeSourceText reads it: a file that is UTF-8 all through is read in its
// own bytes (past a byte-order mark), any other is widened from the system code page.
Value loadText(Interp& interp, std::string_view bytes, std::string_view codepage, const std::wstring& name) {
  if (platform::detectTextEncoding(bytes) != platform::TextEncoding::Utf8)
    return loadSource<wchar_t>(interp, platform::decodeSourceText(bytes, codepage), name);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  return loadSource<char>(interp, bytes, name);
}

// (load name [onfailure]): a name without an extension is tried with .lsp; the current folder
// and then the support path are searched. onfailure stands in only for a file that cannot be
// found or read: an error in the file (reading or evaluating it) is the error of load. A read
// error names the file as it was asked for, with the .lsp that was added.
Value loadOf(Args& args) {
  args.expect(1, 2);
  const std::wstring& name = args.string(0);
  std::optional<std::wstring> path;
  std::wstring shownName = name;
  if (!hasExtension(name)) {
    path = found(name + L".lsp");
    if (path) shownName = name + L".lsp";
  }
  if (!path) path = found(name);
  std::string bytes;
  if (!path || !readAllBytes(*path, bytes)) {
    if (args.has(1)) {
      const Value& onFailure = args[1];
      bool callable = onFailure.type() == Type::Subr || onFailure.type() == Type::Usubr;
      return callable ? callFunction(args.interp(), onFailure, {}) : onFailure;
    }
    raise(L"LOAD failed: " + prin1Text(args[0]));
  }
  return loadText(args.interp(), bytes, settingsOf(args).codepage, shownName);
}

Value getenvOf(Args& args) {
  args.expect(1);
  std::wstring value;
  if (!acfsGetEnv(args.string(0).c_str(), &value)) return Value();
  return makeString(std::move(value));
}

Value setenvOf(Args& args) {
  args.expect(2);
  acfsSetEnv(args.string(0).c_str(), args.string(1).c_str());
  return args[1];
}

Value vlFileDirectoryPOf(Args& args) {
  args.expect(1);
  std::string host = platform::toHostPath(args.string(0), settingsOf(args).drives);
  std::error_code ec;
  return truth(!host.empty() && std::filesystem::is_directory(host, ec));
}

// (vl-directory-files [folder pattern which]): which is -1 folders only, 0 both (the default),
// 1 files only. nil when nothing matches.
Value vlDirectoryFilesOf(Args& args) {
  args.expect(0, 3);
  std::wstring folder = args.has(0) && !args[0].isNil() ? args.string(0) : L".";
  std::wstring pattern = args.has(1) && !args[1].isNil() ? args.string(1) : L"*.*";
  int which = args.has(2) && !args[2].isNil() ? args.integer(2) : 0;
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  std::wstring search = folder + pattern;
  ListBuilder out;
  AcfsFindData data;
  AcfsFind* find = acfsFindFirst(search.c_str(), &data);
  if (!find) return Value();
  do {
    if ((which < 0 && !data.isFolder) || (which > 0 && data.isFolder)) continue;
    out.add(makeString(data.name));
  } while (acfsFindNext(find, &data));
  acfsFindClose(find);
  return out.take();
}

Value vlFileDeleteOf(Args& args) {
  args.expect(1);
  return truth(acfsRemove(args.string(0).c_str()));
}

// An existing target is never replaced.
Value vlFileRenameOf(Args& args) {
  args.expect(2);
  return truth(acfsRename(args.string(0).c_str(), args.string(1).c_str()));
}

long long fileSize(const std::wstring& path, const platform::DriveList& drives) {
  std::string host = platform::toHostPath(path, drives);
  std::error_code ec;
  auto size = std::filesystem::file_size(host, ec);
  return ec ? -1 : static_cast<long long>(size);
}

// (vl-file-copy source target [append]): the size of the target afterwards; nil on failure,
// and an existing target is never replaced (it may be appended to).
Value vlFileCopyOf(Args& args) {
  args.expect(2, 3);
  const std::wstring& from = args.string(0);
  const std::wstring& to = args.string(1);
  bool append = args.has(2) && !args[2].isNil();
  if (!append) {
    if (acfsExists(to.c_str()) || !acfsCopy(from.c_str(), to.c_str(), true)) return Value();
  } else {
    std::string bytes;
    if (!readAllBytes(from, bytes)) return Value();
    std::FILE* out = acfsOpen(to.c_str(), L"ab");
    if (!out) return Value();
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ok = std::fclose(out) == 0 && ok;
    if (!ok) return Value();
  }
  long long size = fileSize(to, settingsOf(args).drives);
  return size < 0 ? Value() : Value::integer(static_cast<int32_t>(size));
}

// The file name without its folder and extension.
Value vlFilenameBaseOf(Args& args) {
  args.expect(1);
  std::wstring name;
  acfsSplitPath(args.string(0).c_str(), nullptr, nullptr, &name, nullptr);
  return makeString(std::move(name));
}

// The drive and folder, without the last separator; "" for a bare name.
Value vlFilenameDirectoryOf(Args& args) {
  args.expect(1);
  std::wstring drive, folder;
  acfsSplitPath(args.string(0).c_str(), &drive, &folder, nullptr, nullptr);
  if (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  return makeString(drive + folder);
}

// The extension with its dot, or nil.
Value vlFilenameExtensionOf(Args& args) {
  args.expect(1);
  std::wstring ext;
  acfsSplitPath(args.string(0).c_str(), nullptr, nullptr, nullptr, &ext);
  return ext.empty() ? Value() : makeString(std::move(ext));
}

Value vlMkdirOf(Args& args) {
  args.expect(1);
  return truth(acfsMakeFolder(args.string(0).c_str()));
}

}  // namespace

ZYN_LISP_BUILTIN(L"open", openOf);
ZYN_LISP_BUILTIN(L"close", closeOf);
ZYN_LISP_BUILTIN(L"read-line", readLineOf);
ZYN_LISP_BUILTIN(L"write-line", writeLineOf);
ZYN_LISP_BUILTIN(L"read-char", readCharOf);
ZYN_LISP_BUILTIN(L"write-char", writeCharOf);
ZYN_LISP_BUILTIN(L"findfile", findfileOf);
ZYN_LISP_BUILTIN(L"load", loadOf);
ZYN_LISP_BUILTIN(L"getenv", getenvOf);
ZYN_LISP_BUILTIN(L"setenv", setenvOf);
ZYN_LISP_BUILTIN(L"vl-file-directory-p", vlFileDirectoryPOf);
ZYN_LISP_BUILTIN(L"vl-directory-files", vlDirectoryFilesOf);
ZYN_LISP_BUILTIN(L"vl-file-delete", vlFileDeleteOf);
ZYN_LISP_BUILTIN(L"vl-file-rename", vlFileRenameOf);
ZYN_LISP_BUILTIN(L"vl-file-copy", vlFileCopyOf);
ZYN_LISP_BUILTIN(L"vl-filename-base", vlFilenameBaseOf);
ZYN_LISP_BUILTIN(L"vl-filename-directory", vlFilenameDirectoryOf);
ZYN_LISP_BUILTIN(L"vl-filename-extension", vlFilenameExtensionOf);
ZYN_LISP_BUILTIN(L"vl-mkdir", vlMkdirOf);

}  // namespace zyn::lisp
