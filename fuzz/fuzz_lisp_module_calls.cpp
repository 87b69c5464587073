// Fuzz target: chains of calls of the module's LISP functions through the host's real dispatch,
// with arguments of every kind. Every drive, Z: included, is a folder of a scratch tree that the
// host confines every file call to; a folder outside it must survive every input.
//
// Input: a sequence of calls, each a function byte (its code in the function table), an
// argument count byte (0 to 7) and per argument a kind byte with the bytes its kind reads.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "api/host.h"
#include "editor/input_queue.h"
#include "frame/function_table.h"
#include "platform/utf8.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxCalls = 8;

// The calls made in this process, told at exit: the measure of a fuzzing run.
unsigned long long callsMade = 0;

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

std::string lispString(const std::wstring& text) {
  std::string out = "\"";
  for (wchar_t c : text) {
    if (c == L'"' || c == L'\\') out += '\\';
    out += zyn::toUtf8(std::wstring(1, c));
  }
  return out + "\"";
}

const char* const kIntegers[] = {"0", "1", "-1", "2", "3", "4", "9", "100", "999", "32767", "-32768",
                                 "65535", "2147483647", "-2147483647"};
const char* const kReals[] = {"0.0", "-0.0", "0.5", "1.0", "-1.5", "3.14159265358979", "1e-308", "1e308",
                              "-1e308", "1e15", "4.94e-322"};
const wchar_t* const kTexts[] = {L"", L"A", L"XA", L"XA1", L"XB", L"a,b;;c", L",;", L"图库合并", L"标准",
                                 L"SYS1\\", L"LISP\\", L"0", L"Standard", L"CONTINUOUS", L"*", L"?", L"L*"};
const wchar_t* const kPaths[] = {
    L"C:\\lib\\ZYN",         L"C:\\lib\\XA1",           L"C:\\lib\\dwg\\",       L"C:\\lib\\",
    L"C:\\",                 L"C:\\*",                  L"C:\\*.*",              L"Z:\\*",
    L"Z:\\",                 L"Z:\\..\\..\\etc\\passwd", L"\\etc\\passwd",        L"/etc",
    L"..\\..\\..\\..\\x",    L"C:\\lib\\*.*",           L"C:\\records.dat",      L"C:\\words.lib",
    L"C:\\support\\txt",     L"txt",                    L"C:\\new?.dat",         L"C:\\a:b",
    L"D:\\x\\y\\",           L"lib\\ZYN",               L"C:\\out\\*",           L"C:\\out\\keep.txt",
    L"C:\\out",              L"C:\\lib\\..\\..\\..\\lib", L"C:\\copy.dat",       L"C:\\tree\\",
    L"C:\\tree\\*",          L"C:\\lib\\XA2",           L"C:\\中文\\图库",        L"acad",
    L"fyrlogo",              L"C:\\support\\",          L"C:\\fresh\\",          L"E:\\"};

// Paths of the folder outside the confining root, set when the scratch tree is made: as this
// machine's absolute paths and relative to C:'s folder.
std::vector<std::wstring>& outsidePaths() {
  static std::vector<std::wstring> paths;
  return paths;
}

template <typename T, size_t N>
const T& pick(const T (&pool)[N], Bytes& in) {
  return pool[in.next() % N];
}

std::string number(Bytes& in) { return in.next() % 2 ? pick(kIntegers, in) : pick(kReals, in); }

std::string argument(Bytes& in, int depth);

// A list of up to four elements, nested at most three deep.
std::string list(Bytes& in, int depth) {
  std::string out = "(list";
  const int count = in.next() % 5;
  for (int i = 0; i < count; ++i) out += " " + (depth < 3 ? argument(in, depth + 1) : number(in));
  return out + ")";
}

std::string textFromInput(Bytes& in) {
  std::wstring text;
  const int length = in.next() % 48;
  for (int i = 0; i < length && !in.empty(); ++i) {
    const uint8_t b = in.next();
    // Bytes from 0x80 on stand for Chinese characters; below 0x20 for the separators and dots.
    if (b >= 0x80) text += static_cast<wchar_t>(0x4E00 + (b - 0x80) * 37);
    else if (b < 0x20) text += L"\\/.:*?"[b % 6];
    else text += static_cast<wchar_t>(b);
  }
  return lispString(text);
}

std::string argument(Bytes& in, int depth) {
  switch (in.next() % 19) {
    case 0: return pick(kIntegers, in);
    case 1: return pick(kReals, in);
    case 2: return lispString(pick(kTexts, in));
    case 3: return lispString(pick(kPaths, in));
    case 4: return textFromInput(in);
    case 5: return "(list " + number(in) + " " + number(in) + ")";
    case 6: return "(list " + number(in) + " " + number(in) + " " + number(in) + ")";
    case 7: return list(in, depth);
    case 8: return "fz-e1";
    case 9: return "fz-e2";
    case 10: return "fz-ss";
    case 11: return "fz-file";
    case 12: return "nil";
    case 13: return "T";
    case 14: return "'fz-symbol";
    case 15: return lispString(std::wstring(in.next() % 2 ? 300 : 3000, L'图'));
    case 16: return lispString(std::wstring(1 + in.next() % 260, L'A'));
    case 17: return lispString(outsidePaths()[in.next() % outsidePaths().size()]);
    default: return "(cons " + number(in) + " " + number(in) + ")";
  }
}

void writeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}

std::string slideBytes(uint16_t x) {
  std::string s = std::string("AutoCAD Slide\r\n\x1a", 16) + std::string(1, '\0') + "V" + std::string(1, '\2');
  s += std::string("\xe8\x03\xe8\x03", 4) + std::string(6, '\0') + std::string("\x34\x12", 2);
  s += std::string(1, static_cast<char>(x & 0xFF)) + std::string(1, static_cast<char>(x >> 8));
  s += std::string("\x10\0\x20\0\x30\0", 6) + std::string("\0\xfc", 2);
  return s;
}

std::string libraryBytes(const std::vector<std::pair<std::string, std::string>>& members) {
  std::string directory, data;
  uint32_t offset = static_cast<uint32_t>(32 + 36 * (members.size() + 1));
  for (const auto& [name, slide] : members) {
    std::string entry(36, '\0');
    entry.replace(0, name.size(), name);
    entry.replace(10, 14, "31000000000001");
    entry.replace(32, 4, le32(offset));
    directory += entry;
    data += slide;
    offset += static_cast<uint32_t>(slide.size());
  }
  return std::string("AutoCAD Slide Library 1.0\r\n\x1a", 28) + std::string(4, '\0') + directory +
         std::string(36, '\0') + data;
}

std::string wordLibraryBytes() {
  std::string bytes(1200 + 1700, '\0');
  bytes[0] = 2;
  bytes.replace(2, 2, "XA");
  bytes.replace(20, 4, le32(1200));
  bytes.replace(1200, 3, "one");
  bytes.replace(1217, 3, "two");
  return bytes;
}

// The tree every input starts from: the support folder, a block library, record and word files.
void makeTemplate(const fs::path& folder, const fs::path& outside) {
  fs::create_directories(folder / "C");
  fs::copy(ZYN_SUPPORT_DIR, folder / "C" / "support", fs::copy_options::recursive);
  const std::string xa1 = slideBytes(100), xa2 = slideBytes(200);
  writeFile(folder / "C" / "lib" / "ZYN.SLB", libraryBytes({{"XA1", xa1}, {"XA2QWE", xa2}, {"XB0", xa1}}));
  writeFile(folder / "C" / "lib" / "XA1.SLD", xa1);
  writeFile(folder / "C" / "lib" / "dwg" / "XA1.DWG", "drawing");
  writeFile(folder / "C" / "records.dat", std::string("first") + std::string(1715, '\0'));
  writeFile(folder / "C" / "words.lib", wordLibraryBytes());
  writeFile(folder / "C" / "tree" / "sub" / "file.txt", "tree");
  writeFile(folder / "D" / "x" / "y" / "z.txt", "d");
  // A link out of the tree: the confinement must hold through it.
  fs::create_directory_symlink(outside, folder / "C" / "out");
  for (char drive = 'A'; drive <= 'Z'; ++drive) fs::create_directories(folder / std::string(1, drive));
}

class Fixture {
 public:
  Fixture() {
    // Each input lays the tree anew: a folder in memory makes that cheap where there is one.
    std::string pattern = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/zyn-fuzz-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    base_ = pattern;
    fs::create_directories(outside());
    writeFile(outside() / "keep.txt", "keep");
    const std::wstring absolute = zyn::fromUtf8(outside().string());
    outsidePaths() = {absolute + L"/keep.txt", absolute + L"\\*", absolute, L"..\\..\\outside\\keep.txt",
                      L"..\\..\\outside\\*", L"C:\\..\\..\\outside\\keep.txt"};
    makeTemplate(base_ / "template", outside());
    reset();

    zyn::HostOptions options;
    options.echoToStreams = false;
    options.support = {(root() / "C" / "support").string()};
    for (char drive = 'A'; drive <= 'Z'; ++drive)
      options.drives.push_back({drive, (root() / std::string(1, drive)).string()});
    options.clock = 20260101.120000;
    host_ = std::make_unique<zyn::Host>(std::move(options));
    host_->platformSettings().confinedRoot = root().string();
    std::string error;
    if (host_->loadModule(ZYN_MODULE_PATH, &error) == nullptr) {
      std::fprintf(stderr, "the module did not load: %s\n", error.c_str());
      std::abort();
    }
  }
  // The host lives as long as the process (it is still reachable at exit, so no leak is
  // reported): destroying it from an exit handler would meet thread-local state already gone.
  void removeScratchTree() const {
    std::error_code ec;
    fs::current_path("/", ec);
    fs::remove_all(base_, ec);
  }

  fs::path root() const { return base_ / "root"; }
  fs::path outside() const { return base_ / "outside"; }

  // A fresh tree and a fresh drawing with two lines, a selection set and an open file.
  void reset() {
    std::error_code ec;
    fs::current_path(base_, ec);
    fs::remove_all(root(), ec);
    fs::copy(base_ / "template", root(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::current_path(root() / "C");
    if (!host_) return;
    host_->newDrawing();
    host_->eval(std::string_view(
        "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 5.0 0.0)))"
        "(entmake '((0 . \"CIRCLE\") (10 3.0 3.0 0.0) (40 2.0)))"
        "(setq fz-e1 (entnext) fz-e2 (entlast) fz-ss (ssget \"X\") fz-file (open \"C:\\\\fh.txt\" \"w\"))"));
  }

  void run(const std::string& source) { host_->eval(std::string_view(source)); }

  void finish() {
    host_->eval(std::string_view("(if fz-file (close fz-file))"));
    std::ifstream in(outside() / "keep.txt", std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file outside the confining root was reached.
    if (kept != "keep") __builtin_trap();
  }

 private:
  fs::path base_;
  std::unique_ptr<zyn::Host> host_;
};

Fixture& fixture() {
  static Fixture* instance = [] {
    auto* f = new Fixture();
    std::atexit([] {
      fixture().removeScratchTree();
      std::fprintf(stderr, "module calls made: %llu\n", callsMade);
    });
    return f;
  }();
  return *instance;
}

// The calls run in C:'s folder; the process's own current folder (where the fuzzer keeps its
// corpus and findings) is given back after each input.
class CurrentFolderKept {
 public:
  CurrentFolderKept() : saved_(fs::current_path()) {}
  ~CurrentFolderKept() {
    std::error_code ec;
    fs::current_path(saved_, ec);
  }

 private:
  fs::path saved_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CurrentFolderKept kept;
  Fixture& f = fixture();
  f.reset();
  Bytes in(data, size);
  for (size_t call = 0; call < kMaxCalls && !in.empty(); ++call) {
    const zyn::frame::LispFunction& function = zyn::frame::kLispFunctions[in.next() % zyn::frame::kLispFunctionCount];
    std::string source = "(" + zyn::toUtf8(function.name);
    const int count = in.next() % 8;
    for (int i = 0; i < count; ++i) source += " " + argument(in, 0);
    f.run(source + ")");
    ++callsMade;
  }
  f.finish();
  return 0;
}
