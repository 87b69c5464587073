// Selection sets: the ADS calls and LISP's ss functions, and object selection inside commands
// by entity, set, Last and Previous.
#include <gtest/gtest.h>

#include "acdbads.h"
#include "acedcmd.h"
#include "acedss.h"
#include "editor_test_support.h"

namespace zyn::editor {
namespace {

void makeCircles(test::EditorHost& h, int n) {
  for (int i = 1; i <= n; ++i) h.eval1("(command \"circle\" '(0 0) " + std::to_string(i) + ")");
}

TEST(SelectionSets, AddDeleteMembershipLengthNameAndFree) {
  test::EditorHost h;
  makeCircles(h, 3);
  ads_name first, second, third, set, none = {0, 0};
  ASSERT_EQ(acdbEntNext(nullptr, first), RTNORM);
  ASSERT_EQ(acdbEntNext(first, second), RTNORM);
  ASSERT_EQ(acdbEntNext(second, third), RTNORM);
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, set), RTNORM);  // an empty set
  int32_t n = -1;
  ASSERT_EQ(acedSSLength(set, &n), RTNORM);
  EXPECT_EQ(n, 0);
  ads_name same;
  EXPECT_EQ(acedSSAdd(third, set, same), RTNORM);
  EXPECT_TRUE(ads_name_equal(same, set));  // adding gives the set back
  EXPECT_EQ(acedSSAdd(first, set, same), RTNORM);
  EXPECT_EQ(acedSSAdd(third, set, same), RTNORM);  // a member added again stays one member
  ASSERT_EQ(acedSSLength(set, &n), RTNORM);
  EXPECT_EQ(n, 2);
  ads_name at;
  ASSERT_EQ(acedSSName(set, 0, at), RTNORM);
  EXPECT_TRUE(ads_name_equal(at, third));  // members keep the order they were added in
  EXPECT_EQ(acedSSName(set, 2, at), RTERROR);
  EXPECT_EQ(acedSSName(set, -1, at), RTERROR);
  EXPECT_EQ(acedSSMemb(first, set), RTNORM);
  EXPECT_EQ(acedSSMemb(second, set), RTERROR);
  EXPECT_EQ(acedSSDel(second, set), RTERROR);  // not a member
  EXPECT_EQ(acedSSDel(third, set), RTNORM);
  ASSERT_EQ(acedSSName(set, 0, at), RTNORM);
  EXPECT_TRUE(ads_name_equal(at, first));
  // An erased entity cannot join and leaves the sets it was in.
  ASSERT_EQ(acdbEntDel(first), RTNORM);
  EXPECT_EQ(acedSSAdd(first, set, same), RTERROR);
  ASSERT_EQ(acedSSLength(set, &n), RTNORM);
  EXPECT_EQ(n, 0);
  ads_name fresh;
  ASSERT_EQ(acedSSAdd(second, none, fresh), RTNORM);  // a null set name makes a new set
  EXPECT_FALSE(ads_name_equal(fresh, set));
  EXPECT_EQ(acedSSFree(set), RTNORM);
  EXPECT_EQ(acedSSLength(set, &n), RTERROR);  // a freed name is no set any more
  EXPECT_EQ(acedSSFree(set), RTERROR);
}

TEST(SelectionSets, LispFunctions) {
  test::EditorHost h;
  makeCircles(h, 2);
  h.eval1("(setq a (entnext) b (entnext a) s (ssadd))");
  EXPECT_EQ(h.eval1("(sslength s)"), "0");
  EXPECT_EQ(h.eval1("(eq (ssadd a s) s)"), "T");
  EXPECT_EQ(h.eval1("(sslength (ssadd b s))"), "2");
  EXPECT_EQ(h.eval1("(eq (ssname s 1) b)"), "T");
  EXPECT_EQ(h.eval1("(ssname s 2)"), "nil");
  EXPECT_EQ(h.eval1("(eq (ssmemb a s) a)"), "T");
  EXPECT_EQ(h.eval1("(eq (ssdel a s) s)"), "T");
  EXPECT_EQ(h.eval1("(ssmemb a s)"), "nil");
  EXPECT_EQ(h.eval1("(ssdel a s)"), "nil");
  EXPECT_EQ(h.eval1("(sslength (ssadd b))"), "1");  // one entity makes a new set of it
  EXPECT_EQ(h.eval1("(sslength 5)").rfind("!error", 0), 0u);  // not a set
}

TEST(SelectionSets, CommandsSelectBySetEntityLastAndPrevious) {
  test::EditorHost h;
  makeCircles(h, 4);
  h.eval1("(setq c1 (entnext) c2 (entnext c1) c3 (entnext c2) c4 (entnext c3))");
  h.eval1("(setq s (ssadd c1 (ssadd c2)))");
  h.eval1("(command \"chprop\" s c3 \"\" \"c\" 3 \"\")");
  EXPECT_EQ(h.eval1("(mapcar '(lambda (e) (cdr (assoc 62 (entget e)))) (list c1 c2 c3 c4))"), "(3 3 3 nil)");
  h.eval1("(command \"chprop\" \"p\" \"\" \"lt\" \"continuous\" \"\")");  // Previous: the three again
  EXPECT_EQ(h.eval1("(mapcar '(lambda (e) (cdr (assoc 6 (entget e)))) (list c1 c2 c3 c4))"),
            "(\"Continuous\" \"Continuous\" \"Continuous\" nil)");  // as the table writes it
  h.eval1("(command \".ERASE\" \"l\" \"\")");  // Last: the circle drawn last
  EXPECT_EQ(h.eval1("(entget c4)"), "nil");
  h.takeOutput();
  h.eval1("(command \"erase\" s \"r\" c1 \"\")");  // Remove takes c1 out again
  EXPECT_NE(h.takeOutput().find("1 found, 1 removed, 1 total"), std::string::npos);
  EXPECT_EQ(h.eval1("(list (null (entget c1)) (null (entget c2)))"), "(nil T)");
  h.eval1("(command \"chprop\" c1 \"\" \"la\" \"nosuchlayer\" \"\")");
  EXPECT_NE(h.takeOutput().find("Cannot find layer \"nosuchlayer\"."), std::string::npos);
  EXPECT_EQ(h.eval1("(cdr (assoc 8 (entget c1)))"), "\"0\"");
}

}  // namespace
}  // namespace zyn::editor
