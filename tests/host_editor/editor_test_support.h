// What the editor's tests share: a quiet host without the module, LISP evaluation, and the
// transcript lines of one kind.
#pragma once

#include <string>
#include <vector>

#include "test_support.h"

namespace zyn::editor::test {

// A host of its own for each test, with nothing echoed.
class EditorHost : public zyn::test::ModuleHost {
 public:
  EditorHost() : zyn::test::ModuleHost(zyn::test::quietOptions(), false) {}
  // The transcript lines that start with the prefix ("cmd:", "out:"), without it.
  std::vector<std::string> lines(const std::string& prefix);
  // Everything written on the command line since the last call.
  std::string takeOutput();
};

}  // namespace zyn::editor::test
