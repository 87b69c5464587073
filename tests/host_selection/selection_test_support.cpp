// The selection tests' host.
#include "selection_test_support.h"

namespace zyn::selection::test {

SelectionHost::SelectionHost() : zyn::test::ModuleHost(zyn::test::quietOptions(), false) {
  // The screen is 768 pixels high; a view 76.8 units high makes a pixel 0.1 units.
  run("(command \"zoom\" \"c\" '(0 0) 76.8)");
  run(R"((defun tags-of (s / i out)
           (if (= (type s) 'PICKSET)
             (progn (setq i 0)
                    (repeat (sslength s) (setq out (cons (cdr (assoc (ssname s i) *tags*)) out) i (1+ i)))
                    (reverse out))
             s)))");
}

std::string SelectionHost::run(const std::string& source) {
  const std::string value = eval1(source);
  EXPECT_EQ(value.rfind("!error", 0), std::string::npos) << source << " -> " << value;
  return value;
}

void SelectionHost::make(const std::string& tag, const std::string& groups) {
  run("(if (entmake '" + groups + ") (setq *tags* (cons (cons (entlast) \"" + tag + "\") *tags*)))");
  EXPECT_EQ(eval1("(cdr (assoc (entlast) *tags*))"), "\"" + tag + "\"") << "entmake refused " << groups;
}

std::string SelectionHost::tags(const std::string& setExpression) { return eval1("(tags-of " + setExpression + ")"); }

void expectSelections(SelectionHost& h, std::span<const SelectionCase> cases, const std::string& before,
                      const std::string& after) {
  for (const SelectionCase& c : cases) EXPECT_EQ(h.tags(before + c.call + after), c.expected) << c.call << ": " << c.why;
}

}  // namespace zyn::selection::test
