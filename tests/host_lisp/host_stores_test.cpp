// What outlives a drawing: the host's configuration and registry stand-in, and the variables
// vl-propagate gave to every document; the drawing's other globals do not.
#include <gtest/gtest.h>

#include "lisp_test_support.h"

namespace zyn::lisptest {
namespace {

TEST(DocumentsOfAHost, PropagatedVariablesStartEveryNewDrawing) {
  LispHost lisp;
  lisp.eval("(setq shared 5 own 6) (vl-propagate 'shared)");
  lisp.eval("(setq shared 7)");  // the value when the drawing changes is what carries over
  lisp.eval("(vl-propagate 'shared)");
  lisp.host().newDrawing();
  EXPECT_EQ(lisp.eval("(list shared own)"), "(7 nil)") << "only the propagated variable is kept";
  lisp.host().newDrawing();
  EXPECT_EQ(lisp.eval("shared"), "7") << "every later drawing starts with it too";
}

TEST(DocumentsOfAHost, ConfigurationAndRegistryOutliveTheDrawing) {
  LispHost lisp;
  lisp.eval("(setcfg \"AppData/Zyn/Size\" \"12\") (vl-registry-write \"HKEY_CURRENT_USER\\\\Software\\\\Zyn\" \"n\" 3)");
  lisp.host().newDrawing();
  EXPECT_EQ(lisp.eval("(list (getcfg \"AppData/Zyn/Size\") (vl-registry-read \"HKEY_CURRENT_USER\\\\Software\\\\Zyn\" \"n\"))"),
            "(\"12\" 3)");
}

TEST(DocumentsOfAHost, EachHostHasItsOwnStores) {
  LispHost first, second;
  first.eval("(setcfg \"AppData/Zyn/Size\" \"12\")");
  EXPECT_EQ(second.eval("(getcfg \"AppData/Zyn/Size\")"), "nil");
}

}  // namespace
}  // namespace zyn::lisptest
