// What the selection tests share: a quiet host without the module whose view shows 0.1
// drawing units a pixel, so that the pick box (3 pixels) is 0.3 and the aperture (10 pixels)
// is 1.0 on each side of a point, and LISP helpers to make entities.
#pragma once

#include <span>
#include <string>

#include "test_support.h"

namespace zyn::selection::test {

class SelectionHost : public zyn::test::ModuleHost {
 public:
  SelectionHost();
  // Evaluates LISP and fails the test on an error; the printed value of the last expression.
  std::string run(const std::string& source);
  // Makes an entity from a LISP group list and remembers it by a tag.
  void make(const std::string& tag, const std::string& groups);
  // The tags of a selection set's members in set order, as ("A" "B" ...), or nil.
  std::string tags(const std::string& setExpression);
};

// A selection expression, the tags it should hold (newest first, or nil), and the reason.
struct SelectionCase {
  const char* call;
  const char* expected;
  const char* why;
};

// Checks each case, its text evaluated between before and after (a filter inside its ssget).
void expectSelections(SelectionHost& h, std::span<const SelectionCase> cases, const std::string& before = "",
                      const std::string& after = "");

}  // namespace zyn::selection::test
