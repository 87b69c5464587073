// Undo as the host has it: a group is one step, u and undo N take steps back, undo back goes
// to the last mark, and undoing restores the drawing, the layer table and the variables that
// commands changed.
#include <gtest/gtest.h>

#include "editor/undo_log.h"
#include "editor_test_support.h"

namespace zyn::editor {
namespace {

// The types of the drawing's entities in order, as one string.
std::string types(test::EditorHost& h) {
  return h.eval1(
      "(progn (setq r \"\" e (entnext)) (while e (setq r (strcat r (cdr (assoc 0 (entget e))) \" \") e (entnext e))) r)");
}

// The ids a step has touched: each is new once, however many there are (a long list is kept as
// a set).
TEST(Undo, TouchedIdsAreNewOnceHoweverManyThereAre) {
  TouchedIds ids;
  for (uint64_t id = 1; id <= 40; ++id) EXPECT_TRUE(ids.insert(id)) << id;
  for (uint64_t id = 1; id <= 40; ++id) EXPECT_FALSE(ids.insert(id)) << "already there: " << id;
  EXPECT_TRUE(ids.insert(1000));
  TouchedIds few;
  EXPECT_TRUE(few.insert(7));
  EXPECT_FALSE(few.insert(7));
  EXPECT_TRUE(few.insert(8));
  // The first few are kept in the step, the next in a list, the rest in a set: around each
  // change of place every id is still found once, the first and the last alike.
  for (uint64_t count : {3u, 4u, 5u, 15u, 16u, 17u}) {
    TouchedIds ids;
    for (uint64_t id = 1; id <= count; ++id) EXPECT_TRUE(ids.insert(id * 10)) << count << ": " << id;
    for (uint64_t id = count; id >= 1; --id) EXPECT_FALSE(ids.insert(id * 10)) << count << ": " << id;
    EXPECT_TRUE(ids.insert(5)) << count;  // one never given is new
    EXPECT_FALSE(ids.insert(5)) << count;
  }
}

TEST(Undo, AGroupIsOneStepAndNothingBeforeItGoes) {
  test::EditorHost h;
  h.eval1("(command \"line\" '(0 0) '(1 0) \"\")");
  h.eval1("(command \"undo\" \"g\")");
  h.eval1("(command \"circle\" '(0 0) 5)");
  h.eval1("(command \"layer\" \"m\" \"X\" \"c\" 3 \"\" \"\")");
  h.eval1("(command \"solid\" '(0 0) '(1 0) '(0 1) \"\" \"\")");
  h.eval1("(command \"undo\" \"e\")");
  EXPECT_EQ(types(h), "\"LINE CIRCLE SOLID \"");
  EXPECT_EQ(h.eval1("(getvar \"clayer\")"), "\"X\"");
  h.takeOutput();
  h.eval1("(command \"u\")");
  EXPECT_NE(h.takeOutput().find("GROUP"), std::string::npos);  // u names what it took back
  EXPECT_EQ(types(h), "\"LINE \"");                             // the line before the group stays
  EXPECT_EQ(h.eval1("(getvar \"clayer\")"), "\"0\"");            // the current layer is back
  EXPECT_EQ(h.eval1("(tblsearch \"layer\" \"X\")"), "nil");      // the layer made in the group is gone
  h.eval1("(command \"u\")");
  EXPECT_EQ(types(h), "\"\"");
  h.takeOutput();
  h.eval1("(command \"u\")");
  EXPECT_NE(h.takeOutput().find("Everything has been undone"), std::string::npos);
}

TEST(Undo, BackGoesToTheLastMarkAndANumberTakesThatManySteps) {
  test::EditorHost h;
  h.eval1("(command \"circle\" '(0 0) 1)");
  h.eval1("(command \"undo\" \"m\")");
  h.eval1("(command \"circle\" '(0 0) 2 \"line\" '(0 0) '(1 1) \"\" \"arc\" '(0 0) '(1 1) '(2 0))");
  EXPECT_EQ(types(h), "\"CIRCLE CIRCLE LINE ARC \"");
  h.takeOutput();
  h.eval1("(command \"undo\" \"b\")");
  EXPECT_NE(h.takeOutput().find("Mark encountered"), std::string::npos);
  EXPECT_EQ(types(h), "\"CIRCLE \"");  // what came before the mark stays
  h.eval1("(command \"line\" '(0 0) '(1 0) \"\" \"line\" '(0 0) '(2 0) \"\" \"line\" '(0 0) '(3 0) \"\")");
  h.eval1("(command \"line\" '(0 0) '(4 0) \"\")");
  h.takeOutput();
  h.eval1("(command \"undo\" 3)");
  EXPECT_NE(h.takeOutput().find("LINE LINE LINE"), std::string::npos);
  EXPECT_EQ(types(h), "\"CIRCLE LINE \"");
  EXPECT_EQ(h.eval1("(cdr (assoc 11 (entget (entlast))))"), "(1.0 0.0 0.0)");  // the first of the four
}

TEST(Undo, BackWithoutAMarkAsksBeforeUndoingEverything) {
  test::EditorHost h;
  h.eval1("(command \"circle\" '(0 0) 1 \"circle\" '(0 0) 2)");
  h.eval1("(command \"undo\" \"b\" \"n\")");
  EXPECT_EQ(types(h), "\"CIRCLE CIRCLE \"");  // No keeps everything
  h.eval1("(command \"undo\" \"b\" \"\")");
  EXPECT_EQ(types(h), "\"\"");  // Enter takes the default Yes
}

TEST(Undo, ChangesFromLispAreUndoneToo) {
  test::EditorHost h;
  h.eval1("(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))");
  h.eval1("(command \"line\" '(0 0) '(1 0) \"\")");  // a command closes the step of the entmake
  h.eval1("(setq c (entnext))");
  h.eval1("(entmod (subst '(40 . 9.0) '(40 . 1.0) (entget c)))");
  h.eval1("(entdel (entlast))");
  EXPECT_EQ(types(h), "\"CIRCLE \"");
  h.eval1("(command \"u\")");  // the entmod and the entdel since the line, one step
  EXPECT_EQ(types(h), "\"CIRCLE LINE \"");
  EXPECT_EQ(h.eval1("(cdr (assoc 40 (entget c)))"), "1.0");
  h.eval1("(command \"u\" \"u\")");
  EXPECT_EQ(types(h), "\"\"");
}

TEST(Undo, VariablesAndLayerRecordsChangedByCommandsComeBack) {
  test::EditorHost h;
  h.eval1("(command \"layer\" \"n\" \"A,B\" \"\")");
  const std::string layerA = h.eval1("(tblsearch \"layer\" \"A\")");
  const std::string layerB = h.eval1("(tblsearch \"layer\" \"B\")");
  h.eval1("(command \"ltscale\" 50 \"units\" 2 0 1 0 0 \"n\" \"osnap\" \"end\")");
  h.eval1("(command \"layer\" \"c\" 1 \"A\" \"f\" \"B\" \"s\" \"A\" \"\")");
  EXPECT_EQ(h.eval1("(list (getvar \"ltscale\") (getvar \"luprec\") (getvar \"osmode\") (getvar \"clayer\"))"),
            "(50.0 0 1 \"A\")");
  h.eval1("(command \"undo\" 4)");
  EXPECT_EQ(h.eval1("(list (getvar \"ltscale\") (getvar \"luprec\") (getvar \"osmode\") (getvar \"clayer\"))"),
            "(1.0 4 0 \"0\")");  // the defaults of a new drawing
  EXPECT_EQ(h.eval1("(tblsearch \"layer\" \"A\")"), layerA);
  EXPECT_EQ(h.eval1("(tblsearch \"layer\" \"B\")"), layerB);
}

// Steps follow one another in one log: each u takes back exactly the last step, reports its
// own command's name, and leaves the steps before it whole.
TEST(Undo, EachOfManyStepsComesBackOnItsOwn) {
  test::EditorHost h;
  h.eval1("(repeat 20 (command \"line\" '(0 0) '(1 0) \"\"))");
  h.eval1("(command \"ltscale\" 5 \"circle\" '(0 0) 2)");
  h.eval1("(entmake '((0 . \"POINT\") (10 1.0 1.0 0.0)))");
  h.eval1("(command \"line\" '(0 0) '(2 0) \"\")");  // closes the step of the entmake
  h.takeOutput();
  h.eval1("(command \"u\")");
  EXPECT_NE(h.takeOutput().find("LINE"), std::string::npos);
  h.eval1("(command \"u\")");  // the entmake's step is named as a group
  EXPECT_NE(h.takeOutput().find("GROUP"), std::string::npos);
  EXPECT_EQ(h.eval1("(cdr (assoc 0 (entget (entlast))))"), "\"CIRCLE\"");
  h.eval1("(command \"u\")");
  EXPECT_NE(h.takeOutput().find("CIRCLE"), std::string::npos);
  EXPECT_EQ(h.eval1("(getvar \"ltscale\")"), "5.0");  // the step before the circle's is whole
  h.eval1("(command \"u\")");
  EXPECT_NE(h.takeOutput().find("LTSCALE"), std::string::npos);
  EXPECT_EQ(h.eval1("(getvar \"ltscale\")"), "1.0");
  EXPECT_EQ(h.eval1("(progn (setq n 0 e (entnext)) (while e (setq n (1+ n) e (entnext e))) n)"), "20");
  h.eval1("(command \"undo\" 19)");
  EXPECT_EQ(types(h), "\"LINE \"");
}

// A step keeps what an object held before the step's first change of it; the next step, after
// a command, keeps it again as that step found it.
TEST(Undo, AnObjectChangedInTwoStepsComesBackStepByStep) {
  test::EditorHost h;
  h.eval1("(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))");
  h.eval1("(setq c (entlast))");
  h.eval1("(command \"line\" '(0 0) '(1 0) \"\")");
  h.eval1("(entmod (subst '(40 . 2.0) '(40 . 1.0) (entget c)))");
  h.eval1("(entmod (subst '(40 . 3.0) '(40 . 2.0) (entget c)))");  // the same step: kept once
  h.eval1("(command \"line\" '(0 0) '(1 0) \"\")");
  h.eval1("(entmod (subst '(40 . 4.0) '(40 . 3.0) (entget c)))");
  h.eval1("(command \"u\")");
  EXPECT_EQ(h.eval1("(cdr (assoc 40 (entget c)))"), "3.0");
  h.eval1("(command \"u\" \"u\")");
  EXPECT_EQ(h.eval1("(cdr (assoc 40 (entget c)))"), "1.0");  // as before the first of the two entmods
  EXPECT_EQ(types(h), "\"CIRCLE LINE \"");  // the second line went with the first u of the two
}

TEST(Undo, TheBracketOfADrawingCommand) {
  // The sequence a drawing command of the add-on sends around its work.
  test::EditorHost h;
  h.eval1("(command \"circle\" '(9 9) 1)");
  h.eval1("(command \"undo\" \"a\" \"off\")");
  h.eval1("(command \"undo\" \"g\")");
  h.eval1("(command \"coords\" 2)");
  h.eval1("(command \"osnap\" \"\")");
  h.eval1("(command \"layer\" \"m\" \"WALL\" \"c\" \"1\" \"\" \"\")");
  h.eval1("(command \"line\" '(0 0) '(5 0) '(5 5) \"\")");
  h.eval1("(command \"highlight\" 1)");
  h.eval1("(command \"layer\" \"t\" \"0\" \"s\" \"0\" \"\")");
  h.eval1("(command \"undo\" \"e\")");
  h.eval1("(command \"undo\" \"a\" \"on\")");
  EXPECT_EQ(types(h), "\"CIRCLE LINE LINE \"");
  h.eval1("(command \"u\")");
  EXPECT_EQ(types(h), "\"CIRCLE \"");  // one step takes back exactly the bracket
  EXPECT_EQ(h.eval1("(list (getvar \"clayer\") (getvar \"coords\"))"), "(\"0\" 1)");
}

}  // namespace
}  // namespace zyn::editor
