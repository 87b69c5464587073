// A program run (zyn3 run, load) formats no value that nobody reads; eval prints each one.
//
// The values watched here are objects that count how often the printer asks them for their
// text, so a value formatted and then dropped is seen as well as one shown.
#include <gtest/gtest.h>

#include <string>

#include "lisp/interpreter.h"
#include "lisp/interpreter_impl.h"
#include "lisp/symbols.h"
#include "lisp/value.h"
#include "lisp_test_support.h"

namespace zyn::lisptest {
namespace {

using lisp::Value;

struct CountedText : lisp::OpaqueObject {
  explicit CountedText(int* asked) : asked_(asked) {}
  std::wstring printed() const override {
    ++*asked_;
    return L"#<counted>";
  }
  const wchar_t* typeName() const override { return L"COUNTED"; }
  int* asked_;
};

// WATCHED holds a counting object; (list WATCHED ...) puts it inside a larger value.
void bindWatched(LispHost& lisp, int* asked) {
  lisp.host().lisp().impl().symbols.intern(L"WATCHED")->value = Value::object(new CountedText(asked));
}

TEST(UnreadValues, ARunFormatsNoValueAndEvalFormatsEachOnce) {
  const std::wstring program =
      L"(setq a watched)\n"
      L"(list a a a)\n"                 // a list holding it three times: three texts if printed
      L"(defun f () watched)\n"
      L"(f)\n";
  struct Case {
    const char* what;
    bool run;
    int asked;  // how often the printer asked for the object's text
  } cases[] = {
      {"a run formats none of its values", true, 0},
      // Control, so that the count cannot stay 0 by accident: eval prints the values of lines
      // 1, 2 and 4 (1 + 3 + 1); line 3's value is the symbol F.
      {"eval formats each value", false, 5},
  };
  for (const Case& c : cases) {
    LispHost lisp;
    int asked = 0;
    bindWatched(lisp, &asked);
    const EvalResult r = c.run ? lisp.host().run(program, "prog.lsp") : lisp.host().eval(program);
    EXPECT_TRUE(r.ok) << c.what << ": " << r.error;
    EXPECT_EQ(asked, c.asked) << c.what;
    EXPECT_EQ(r.values.size(), c.run ? 0u : 4u) << c.what << ": a run hands back no texts";
  }
}

// load evaluates a file's expressions without formatting them; only the value load returns is
// printed by the eval that called it, once.
TEST(UnreadValues, LoadFormatsOnlyTheValueItReturns) {
  test::TempDir dir;
  const std::string file = dir.write("watch.lsp", "(setq a watched)\n(list a a)\n(list a a a)\n").string();
  LispHost lisp;
  int asked = 0;
  bindWatched(lisp, &asked);
  const EvalResult r = lisp.host().eval(std::string_view("(length (load \"" + file + "\"))"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.values.back(), "3") << "the last expression's value came back";
  EXPECT_EQ(asked, 0) << "nothing formatted the file's values";

  const EvalResult shown = lisp.host().eval(std::string_view("(load \"" + file + "\")"));
  ASSERT_TRUE(shown.ok) << shown.error;
  EXPECT_EQ(asked, 3) << "only the returned list of three, by eval";
}

// Errors still show in a run, after the values before them were left unformatted.
TEST(UnreadValues, ARunStillReportsAnError) {
  LispHost lisp;
  int asked = 0;
  bindWatched(lisp, &asked);
  const EvalResult r = lisp.host().run(L"(setq a watched)\n(car a)\n", "prog.lsp");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.rfind("; error: bad argument type", 0), 0u) << r.error;
  EXPECT_EQ(asked, 1) << "the message names the bad argument, the one text asked for";
}

}  // namespace
}  // namespace zyn::lisptest
