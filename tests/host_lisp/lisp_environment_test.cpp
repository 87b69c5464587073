// The LISP environment's ties to the host: modules loaded and unloaded from LISP, sources and
// data files in the system code page, and the file built-ins' bytes on the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lisp_test_support.h"
#include "test_support.h"

namespace zyn::lisptest {
namespace {

namespace fs = std::filesystem;

std::string lispString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

class ModulesFromLisp : public ::testing::Test {
 protected:
  fs::path module = ZYN_MODULE_PATH;
  std::string stem = (module.parent_path() / module.stem()).string();  // .../zyn3_kernal
};

TEST_F(ModulesFromLisp, ArxloadAddsSoAndTheModuleRegistersItsFunctions) {
  LispHost lisp;
  EXPECT_EQ(lisp.eval("(kx_strlen \"中文字\")"), "; error: no function definition: KX_STRLEN");
  EXPECT_EQ(lisp.eval("(arxload " + lispString(stem) + ")"), lispString(stem));  // the name as given
  EXPECT_EQ(lisp.eval("(kx_strlen \"中文字\")"), "3");  // the drawing-load message registered it
  EXPECT_EQ(lisp.eval("(arx)"), "(\"zyn3_kernal.so\")");
}

TEST_F(ModulesFromLisp, AnArxEndingIsReadAsSoAndTheSupportPathIsSearched) {
  HostOptions options = test::quietOptions();
  options.support.push_back(module.parent_path().string());
  LispHost lisp(options);
  EXPECT_EQ(lisp.eval("(arxload \"ZYN3_KERNAL.ARX\")"), "\"ZYN3_KERNAL.ARX\"");  // case ignored too
  EXPECT_EQ(lisp.eval("(rndname)").size(), 16u);  // a 14-digit name in quotes
}

TEST_F(ModulesFromLisp, FailuresGiveTheOnFailureValueOrTheError) {
  LispHost lisp;
  EXPECT_EQ(lisp.eval("(arxload \"no-such-module\")"), "; error: ARXLOAD failed");
  EXPECT_EQ(lisp.eval("(arxload \"no-such-module\" 'skipped)"), "SKIPPED");
  EXPECT_EQ(lisp.eval("(arxunload \"zyn3_kernal\")"), "; error: ARXUNLOAD failed");  // not loaded
  EXPECT_EQ(lisp.eval("(arxunload \"zyn3_kernal\" nil)"), "nil");
  // A file that is no module is refused, and the reason is shown.
  test::TempDir dir;
  fs::path fake = dir.write("fake.so", "not a shared library");
  std::string printed = lisp.printed("(arxload " + lispString(fake.string()) + " nil)");
  EXPECT_NE(printed.find("fake.so"), std::string::npos) << printed;
}

TEST_F(ModulesFromLisp, ArxunloadSendsTheUnloadMessageAndForgetsTheFunctions) {
  LispHost lisp;
  ASSERT_EQ(lisp.eval("(arxload " + lispString(stem) + ")"), lispString(stem));
  EXPECT_EQ(lisp.eval("(arxunload \"zyn3_kernal.arx\")"), "\"zyn3_kernal.arx\"");
  EXPECT_EQ(lisp.eval("(arx)"), "nil");
  EXPECT_EQ(lisp.eval("(kx_strlen \"a\")"), "; error: no function definition: KX_STRLEN");
  // It can be loaded again.
  EXPECT_EQ(lisp.eval("(arxload " + lispString(stem) + ")"), lispString(stem));
  EXPECT_EQ(lisp.eval("(kx_strlen \"ab\")"), "2");
}

// load of GBK, UTF-8 and UTF-8 files with a byte-order mark under the default code page:
// tests/scenarios/lisp_load_encodings.lsp.
TEST(SourcesInTheSystemCodePage, AnotherCodePageSettingReadsTheSameBytesOtherwise) {
  test::TempDir dir;
  fs::path f = dir.write("latin.lsp", "(setq s \"caf\xE9\")");  // é in CP1252
  HostOptions options = test::quietOptions();
  options.codepage = "CP1252";
  LispHost lisp(options);
  EXPECT_EQ(lisp.eval("(load " + lispString(f.string()) + ")"), "\"café\"");
}

TEST(FilesFromLisp, WrittenBytesFollowTheEncoding) {
  test::TempDir dir;
  std::string base = (dir.path() / "").string();
  LispHost lisp;
  lisp.eval("(setq f (open " + lispString(base + "g.txt") + " \"w\" \"GBK\")) (write-line \"中文\" f) (close f)");
  EXPECT_EQ(test::readFile(dir / "g.txt"), "\xD6\xD0\xCE\xC4\n");
  lisp.eval("(setq f (open " + lispString(base + "u.txt") + " \"w\")) (write-line \"中文\" f) (close f)");
  EXPECT_EQ(test::readFile(dir / "u.txt"), "\xE4\xB8\xAD\xE6\x96\x87\n");  // UTF-8 by default
  lisp.eval("(setq f (open " + lispString(base + "s.txt") + " \"w\" \"utf8-sig\")) (write-line \"a\" f) (close f)");
  EXPECT_EQ(test::readFile(dir / "s.txt"), "\xEF\xBB\xBF" "a\n");
  lisp.eval("(setq f (open " + lispString(base + "w.txt") + " \"w\" \"utf16le\")) (princ \"A中\" f) (close f)");
  EXPECT_EQ(test::readFile(dir / "w.txt"), std::string("A\0\x2D\x4E", 4));  // princ goes through it too
}

TEST(FilesFromLisp, AppendingKeepsTheEncodingTheFileHas) {
  test::TempDir dir;
  fs::path f = dir.write("g.txt", "\xD6\xD0\n");  // 中 in GBK
  LispHost lisp;
  lisp.eval("(setq f (open " + lispString(f.string()) + " \"a\")) (write-line \"文\" f) (close f)");
  EXPECT_EQ(test::readFile(f), "\xD6\xD0\n\xCE\xC4\n");
  EXPECT_EQ(lisp.eval("(setq f (open " + lispString(f.string()) + " \"r\")) (list (read-line f) (read-line f))"),
            "(\"中\" \"文\")");
}

TEST(FilesFromLisp, ReadLineTakesWindowsLineEnds) {
  test::TempDir dir;
  fs::path f = dir.write("crlf.txt", "one\r\ntwo\r\n");
  LispHost lisp;
  EXPECT_EQ(lisp.eval("(setq f (open " + lispString(f.string()) + " \"r\")) (list (read-line f) (read-char f))"),
            "(\"one\" 116)");  // the CR LF is gone; t of two comes next
}

}  // namespace
}  // namespace zyn::lisptest
