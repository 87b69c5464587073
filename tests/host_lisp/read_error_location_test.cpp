// Read errors of a file name the line where the bad part begins, on a line after AutoLISP's
// message: "FILE:LINE: what begins there". Text that is no file keeps the message alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lisp_test_support.h"
#include "platform/utf8.h"
#include "test_support.h"

namespace zyn::lisptest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUnclosedList = "; error: malformed list on input";
constexpr const char* kUnclosedString = "; error: malformed string on input";
constexpr const char* kExtraParen = "; error: extra right paren on input";

EvalResult runFile(LispHost& lisp, const std::string& source, const std::string& name = "prog.lsp") {
  return lisp.host().eval(std::wstring_view(fromUtf8(source)), false, name);
}

TEST(ReadErrorLocation, AFileNamesTheLineWhereTheBadPartBegins) {
  struct Case {
    const char* what;
    const char* source;
    const char* error;
    const char* location;
  } cases[] = {
      {"an unclosed list begins where its open paren is, not at the end of the file",
       "(setq a 1)\n"
       "(setq b 2)\n"
       "(setq c (+ a\n"
       "          b)\n"
       "; the paren above closes (+ ...), not (setq ...)\n",
       kUnclosedList, "prog.lsp:3: the list that is not closed begins here"},
      // Of the lists still open at the end, the innermost is named: adding the first missing
      // paren would close it, so it is the nearest to the mistake (foreach, not defun).
      {"nested unclosed lists name the innermost",
       "(defun show (lst)\n"
       "  (foreach x lst\n"
       "    (print x)\n"
       "(princ)\n",
       kUnclosedList, "prog.lsp:2: the list that is not closed begins here"},
      {"an unclosed list inside a closed one that is itself unclosed",
       "(progn\n  (list 1 2)\n  (list 3\n    4\n", kUnclosedList,
       "prog.lsp:3: the list that is not closed begins here"},
      {"an unterminated string begins at its opening quote",
       "(princ \"x\")\n(setq s \"abc\ndef)\n(princ s)\n", kUnclosedString,
       "prog.lsp:2: the string that is not closed begins here"},
      {"an extra right paren is where it stands", "(setq a 1)\n\n(+ 1 2))\n", kExtraParen,
       "prog.lsp:3: this right paren closes no list"},
      {"two items after a dot: the dot's line", "(setq p '(1\n . 2 3))\n", kUnclosedList,
       "prog.lsp:2: the dot of a dotted pair is misplaced here"},
      {"a dot before any item", "(setq p '(\n. a))\n", kUnclosedList,
       "prog.lsp:2: the dot of a dotted pair is misplaced here"},
      {"a dot with nothing after it", "(setq p '(1 .\n))\n", kUnclosedList,
       "prog.lsp:1: the dot of a dotted pair is misplaced here"},
      {"a quote with nothing to quote at the end of the file", "(list 1)\n'\n", kUnclosedList,
       "prog.lsp:2: the quote here has nothing to quote"},
      {"a quote before a closing paren", "(list 1\n  ')\n", kUnclosedList,
       "prog.lsp:2: the quote here has nothing to quote"},
      {"a quote at the end of the file inside a list: the list is what is unclosed",
       "(list 1\n  '", kUnclosedList, "prog.lsp:1: the list that is not closed begins here"},
      {"CR LF ends a line once", "(setq a 1)\r\n(setq b 2)\r\n(setq c\r\n", kUnclosedList,
       "prog.lsp:3: the list that is not closed begins here"},
      {"a lone CR ends a line", "(setq a 1)\r(setq b\r2\r", kUnclosedList,
       "prog.lsp:2: the list that is not closed begins here"},
      {"lines inside comments and strings count",
       ";| a block\ncomment |;\n(princ \"two\nlines\")\n(car\n", kUnclosedList,
       "prog.lsp:5: the list that is not closed begins here"},
      {"parens inside a string or comment open nothing", "(setq s \"(\")\n; (\n(setq u\n",
       kUnclosedList, "prog.lsp:3: the list that is not closed begins here"},
      {"characters of several bytes count as one, lines as lines",
       "(setq wall \"墙体\")\n;| 注释\n注释 |;\n(setq door (list \"门\"\n", kUnclosedList,
       "prog.lsp:4: the list that is not closed begins here"},
  };
  // The same sources loaded from files, which load reads in their own UTF-8 bytes.
  test::TempDir dir;
  const std::string file = dir.write("prog.lsp", "").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LispHost lisp;
    EvalResult r = runFile(lisp, c.source);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error) << "the message stays AutoLISP's own";
    EXPECT_EQ(r.location, c.location);
    dir.write("prog.lsp", c.source);
    r = lisp.host().eval(std::string_view("(load \"" + file + "\")"));
    EXPECT_EQ(r.error, c.error) << "loaded";
    EXPECT_EQ(r.location, file + std::string(c.location).substr(std::string("prog.lsp").size())) << "loaded";
  }
}

TEST(ReadErrorLocation, ExpressionsBeforeTheErrorHaveRunAndTheLocationIsShownAfterTheMessage) {
  LispHost lisp;
  lisp.host().transcript().clear();
  EvalResult r = runFile(lisp, "(setq a 5)\n(setq b\n", "dir/prog.lsp");
  EXPECT_EQ(r.location, "dir/prog.lsp:2: the list that is not closed begins here") << "the name as given";
  EXPECT_EQ(lisp.eval("a"), "5");
  // Both lines are shown where errors are shown, the message first.
  const std::vector<std::string>& shown = lisp.host().transcript().lines();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2], std::string("out: ") + kUnclosedList);
  EXPECT_EQ(shown.back(), "out: dir/prog.lsp:2: the list that is not closed begins here");
}

TEST(ReadErrorLocation, TextThatIsNoFileKeepsTheMessageAlone) {
  LispHost lisp;
  lisp.host().transcript().clear();
  EvalResult r = lisp.host().eval(std::string_view("(setq a 1)\n(+ 1"));
  EXPECT_EQ(r.error, kUnclosedList);
  EXPECT_EQ(r.location, "");
  ASSERT_FALSE(lisp.host().transcript().lines().empty());
  EXPECT_EQ(lisp.host().transcript().lines().back(), std::string("out: ") + kUnclosedList);
}

TEST(ReadErrorLocation, ReadOfATextInAFileIsNoErrorOfTheFilesText) {
  // read parses its argument, which is no file: its error has no place in the file around it.
  LispHost lisp;
  EvalResult r = runFile(lisp, "(setq a 1)\n(read \"(a\n b\")\n");
  EXPECT_EQ(r.error, kUnclosedList);
  EXPECT_EQ(r.location, "");
}

TEST(ReadErrorLocation, AGoodFileReadsAsBefore) {
  LispHost lisp;
  EvalResult r = runFile(lisp, "(setq a '(1 . 2))\n;| c |;\n(setq s \"x\ny\")\n(car a)\n");
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.values, (std::vector<std::string>{"(1 . 2)", "\"x\\ny\"", "1"}));
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.location, "");
}

TEST(ReadErrorLocation, AUserErrorHandlerGetsTheMessageAndNothingShowsTheLocation) {
  LispHost lisp;
  lisp.host().transcript().clear();
  lisp.host().commandLine().clearCaptured();
  EvalResult r = runFile(lisp, "(defun *error* (m) (princ (strcat \"caught \" m)))\n(list 1\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(lisp.host().commandLine().captured(), "caught malformed list on input") << "the message alone";
  for (const std::string& line : lisp.host().transcript().lines())
    EXPECT_EQ(line.find("prog.lsp:"), std::string::npos) << "the handler says what it wants: " << line;
}

std::string lispString(const fs::path& path) { return "\"" + path.string() + "\""; }

class LoadedFile : public ::testing::Test {
 protected:
  test::TempDir dir;
  LispHost lisp;
};

TEST_F(LoadedFile, NamesTheFileAsLoadWasAskedWithTheAddedExtension) {
  dir.write("nested.lsp", "(defun show (lst)\n  (foreach x lst\n    (print x)\n(princ)\n");
  const std::string stem = (dir / "nested").string();
  EvalResult r = lisp.host().eval(std::string_view("(load \"" + stem + "\")"));
  EXPECT_EQ(r.error, kUnclosedList);
  EXPECT_EQ(r.location, stem + ".lsp:2: the list that is not closed begins here") << ".lsp was added";
  r = lisp.host().eval(std::string_view("(load " + lispString(dir / "nested.lsp") + ")"));
  EXPECT_EQ(r.location, stem + ".lsp:2: the list that is not closed begins here") << "named with its extension";
}

TEST_F(LoadedFile, OnFailureStandsInForAMissingFileOnlyNotForAnError) {
  dir.write("bad.lsp", "(princ \"x\")\n(setq s \"abc\n");
  EvalResult r = lisp.host().eval(std::string_view("(load " + lispString(dir / "bad.lsp") + " \"fallback\")"));
  EXPECT_FALSE(r.ok) << "the error in the file is the error of load";
  EXPECT_EQ(r.error, kUnclosedString);
  EXPECT_EQ(r.location, (dir / "bad.lsp").string() + ":2: the string that is not closed begins here");
  EXPECT_EQ(lisp.eval("(load " + lispString(dir / "absent.lsp") + " \"fallback\")"), "\"fallback\"");
}

TEST_F(LoadedFile, AFileLoadedByAFileIsTheOneNamed) {
  dir.write("inner.lsp", "(setq inner 1)\n\n(setq broken (list 1\n");
  dir.write("outer.lsp", "(setq outer 1)\n(load " + lispString(dir / "inner.lsp") + ")\n(setq after 1)\n");
  EvalResult r = lisp.host().eval(std::string_view("(load " + lispString(dir / "outer.lsp") + ")"));
  EXPECT_EQ(r.error, kUnclosedList);
  EXPECT_EQ(r.location, (dir / "inner.lsp").string() + ":3: the list that is not closed begins here");
  EXPECT_EQ(lisp.eval("(list outer inner after)"), "(1 1 nil)") << "the outer file stops at the failed load";
}

TEST_F(LoadedFile, AByteOrderMarkIsNoPartOfTheText) {
  const std::string file = dir.write("sig.lsp", "\xEF\xBB\xBF(setq sig \"标注\")\n(car\n").string();
  EvalResult r = lisp.host().eval(std::string_view("(load \"" + file + "\")"));
  EXPECT_EQ(r.error, kUnclosedList);
  EXPECT_EQ(r.location, file + ":2: the list that is not closed begins here");
  EXPECT_EQ(lisp.eval("(strlen sig)"), "2");
  // Kept, the mark would begin the name of the file's one token.
  const std::string named = dir.write("named.lsp", "\xEF\xBB\xBFx").string();
  EXPECT_EQ(lisp.eval("(setq x 5) (load \"" + named + "\")"), "5") << "the file's token is x";
}

TEST_F(LoadedFile, AnErrorOfEvaluatingALoadedFileHasNoLocation) {
  dir.write("err.lsp", "(setq a 1)\n(car 1)\n");
  EvalResult r = lisp.host().eval(std::string_view("(load " + lispString(dir / "err.lsp") + ")"));
  EXPECT_EQ(r.error, "; error: bad argument type: consp 1");
  EXPECT_EQ(r.location, "") << "only read errors are located";
}

}  // namespace
}  // namespace zyn::lisptest
