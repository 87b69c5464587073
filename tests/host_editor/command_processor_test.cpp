// The command processor: commands fed over several calls, transparent commands, the
// transcript, acedCommandC with its callback, and refusals of bad input.
#include <gtest/gtest.h>

#include "acdbads.h"
#include "acedads.h"
#include "acedcmd.h"
#include "acutads.h"
#include "rxregsvc.h"
#include "editor/editor.h"
#include "editor/input_queue.h"
#include "editor_test_support.h"

namespace zyn::editor {
namespace {

// How many entities the drawing walk holds.
std::string entityCount(test::EditorHost& h) {
  return h.eval1("(progn (setq n 0 e (entnext)) (while e (setq n (1+ n) e (entnext e))) n)");
}

TEST(CommandProcessor, APolylineFedPointByPointAcrossCalls) {
  test::EditorHost h;
  const ads_point p0 = {0, 0, 0}, p1 = {10, 0, 0}, p2 = {10, 10, 0};
  ASSERT_EQ(acedCommandS(RTSTR, L"pline", RT3DPOINT, p0, RTNONE), RTNORM);
  ASSERT_EQ(acedCommandS(RT3DPOINT, p1, RTNONE), RTNORM);
  ASSERT_EQ(acedCommandS(RTSTR, L"a", RTNONE), RTNORM);
  ASSERT_EQ(acedCommandS(RT3DPOINT, p2, RTNONE), RTNORM);
  EXPECT_EQ(entityCount(h), "0");  // the polyline is made when the command ends
  ASSERT_EQ(acedCommandS(RTSTR, L"", RTNONE), RTNORM);
  // Leaving (10,0) along +X towards (10,10), the chord is a quarter turn from the tangent, so
  // the tangent arc is a half circle: bulge tan(180/4) = 1.
  EXPECT_EQ(h.eval1("(mapcar 'cdr (vl-remove-if-not '(lambda (g) (member (car g) '(10 42))) (entget (entlast))))"),
            "((0.0 0.0) 0.0 (10.0 0.0) 1.0 (10.0 10.0) 0.0)");
  // The same through LISP: a line begun in one call and fed in the next ones.
  h.eval1("(command \"line\" '(0 0))");
  h.eval1("(command '(5 0))");
  h.eval1("(command '(5 5) \"\")");
  EXPECT_EQ(entityCount(h), "3");  // the polyline and two lines
  EXPECT_EQ(h.eval1("(cdr (assoc 11 (entget (entlast))))"), "(5.0 5.0 0.0)");
}

TEST(CommandProcessor, EveryTokenGoesToTheTranscript) {
  test::EditorHost h;
  h.eval1("(command \"line\" '(0 0) '(1 2.5) \"\")");
  const std::vector<std::string> expected = {"line", "0,0,0", "1,2.5,0", ""};  // Enter is an empty token
  EXPECT_EQ(h.lines("cmd:"), expected);
  // Each prompt stands before the token that answered it.
  const std::vector<std::string> prompts = {"Specify first point: ", "Specify next point or [Undo]: ",
                                            "Specify next point or [Undo]: "};
  EXPECT_EQ(h.lines("prompt:"), prompts);
}

// The line command's Undo takes back the last segment and goes on from the point before it;
// Close, offered from the second segment on, ends at the first point.
TEST(CommandProcessor, TheLineCommandsUndoAndClose) {
  struct Case {
    const char* expression;
    const char* count;     // entities drawn
    const char* lastFrom;  // the last entity's start and end
    const char* lastTo;
    const char* reason;
  };
  const Case cases[] = {
      {"(command \"line\" '(0 0) '(4 0) '(4 3) \"c\")", "3", "(4.0 3.0 0.0)", "(0.0 0.0 0.0)",
       "Close draws the third side back to the first point"},
      {"(command \"line\" '(0 0) '(1 0) '(2 0) \"u\" '(2 5) \"\")", "2", "(1.0 0.0 0.0)", "(2.0 5.0 0.0)",
       "the undone segment is erased and the next starts where the one before it ended"},
      {"(command \"line\" '(0 0) '(1 0) \"u\" \"u\" '(0 7) \"\")", "1", "(0.0 0.0 0.0)", "(0.0 7.0 0.0)",
       "past the first point there is nothing to undo; drawing goes on from it"},
      {"(command \"line\" '(0 0) '(1 0) '(2 0) \"u\" '(2 2) '(0 2) \"c\")", "4", "(0.0 2.0 0.0)",
       "(0.0 0.0 0.0)", "Close after an Undo still ends at the first point"},
      {"(command \"line\" '(0 0) '(1 0) '(2 0) '(3 0) '(4 0) '(5 0) \"u\" \"u\" \"u\" '(3 3) \"c\")", "4",
       "(3.0 3.0 0.0)", "(0.0 0.0 0.0)", "a long path undone back past its first few points goes on from (2 0)"},
  };
  for (const Case& c : cases) {
    test::EditorHost h;
    h.eval1(c.expression);
    EXPECT_FALSE(h.host().editor().commands().active()) << c.reason;
    EXPECT_EQ(entityCount(h), c.count) << c.reason;
    EXPECT_EQ(h.eval1("(cdr (assoc 10 (entget (entlast))))"), c.lastFrom) << c.reason;
    EXPECT_EQ(h.eval1("(cdr (assoc 11 (entget (entlast))))"), c.lastTo) << c.reason;
  }
  test::EditorHost h;
  h.takeOutput();
  h.eval1("(command \"line\" '(0 0) '(1 0) \"u\" \"u\" \"\")");
  EXPECT_NE(h.takeOutput().find("All segments already undone."), std::string::npos);
}

// Arguments of every kind in one call each reach the transcript as themselves, whatever came
// before them: a word after a point, a point after a word, whole and real numbers, a symbol.
TEST(CommandProcessor, ArgumentsOfMixedKindsKeepTheirOwnValues) {
  test::EditorHost h;
  h.eval1("(command \"circle\" '(1 2) 3 'line '(0 0) '(1 1) \"\" \"circle\" '(5 5) 2.5)");
  // The symbol is sent by its name, which the reader keeps in capitals.
  const std::vector<std::string> expected = {"circle", "1,2,0", "3", "LINE", "0,0,0", "1,1,0", "", "circle", "5,5,0", "2.5"};
  EXPECT_EQ(h.lines("cmd:"), expected);
  EXPECT_EQ(h.eval1("(cdr (assoc 40 (entget (entlast))))"), "2.5");
  EXPECT_EQ(entityCount(h), "3");  // two circles and the line between them
}

// A command word may carry the marks the host reads in front of a name ("_" the global name,
// "." the built-in command, "-" the command-line form, "'" transparently) and any case: each
// still starts the line command, which then draws one line from its two points.
TEST(CommandProcessor, MarkedAndMixedCaseWordsStartTheCommand) {
  for (const char* word : {"line", "LiNe", "_line", "._line", "_.LINE", "-line", "_-line", "'line"}) {
    test::EditorHost h;
    h.eval1(std::string("(command \"") + word + "\" '(0 0) '(3 4) \"\")");
    EXPECT_EQ(entityCount(h), "1") << word;
    EXPECT_EQ(h.eval1("(cdr (assoc 11 (entget (entlast))))"), "(3.0 4.0 0.0)") << word;
  }
  // A word longer than any name is no command, and the message names it in capitals.
  test::EditorHost h;
  const std::string longWord(40, 'l');
  h.eval1("(command \"" + longWord + "\")");
  EXPECT_NE(h.takeOutput().find("Unknown command \"" + std::string(40, 'L') + "\""), std::string::npos);
  EXPECT_EQ(entityCount(h), "0");
}

TEST(CommandProcessor, ATransparentZoomRunsInsideLine) {
  test::EditorHost h;
  h.eval1("(command \"line\" '(0 0) \"'zoom\" \"2x\" '(4 0) \"\")");
  EXPECT_EQ(h.eval1("(getvar \"viewsize\")"), "4.5");  // the default view is 9 high; 2x halves it
  EXPECT_EQ(h.eval1("(cdr (assoc 11 (entget (entlast))))"), "(4.0 0.0 0.0)");  // the line goes on
  EXPECT_NE(h.takeOutput().find("Resuming LINE command."), std::string::npos);
  // A command that cannot run inside another is refused there.
  h.eval1("(command \"line\" '(0 0) \"'circle\")");
  EXPECT_NE(h.takeOutput().find("** That command may not be invoked transparently **"), std::string::npos);
  EXPECT_EQ(h.host().editor().commands().active(), false);
}

struct BadInput {
  const char* expression;
  const char* message;
  const char* reason;
};

TEST(CommandProcessor, BadInputGetsTheHostsMessageAndEndsTheCommand) {
  const BadInput cases[] = {
      {"(command \"foo\")", "Unknown command \"FOO\".  Press F1 for help.", "no command has that name"},
      {"(command \"layer\" \"q\")", "Invalid option keyword.", "Q abbreviates no layer option"},
      {"(command \"circle\" '(0 0) \"abc\")", "Requires numeric distance or second point.",
       "the radius is a distance or a point"},
      {"(command \"ltscale\" '(1 2))", "Requires numeric value.", "a point where a number is wanted"},
      {"(command \"ltscale\" -2)", "Value must be positive and nonzero.", "a linetype scale is above 0"},
      {"(command \"line\" \"abc\")", "Invalid point.", "text that is no point"},
      {"(command \"circle\" \"q\")", "Point or option keyword required.", "the centre prompt has keywords"},
      {"(command \"foo\" \"line\" '(0 0) '(1 1) \"\")", "Unknown command \"FOO\".  Press F1 for help.",
       "what follows a refused token is not sent"},
  };
  for (const BadInput& c : cases) {
    test::EditorHost h;
    h.takeOutput();
    EXPECT_EQ(h.eval1(c.expression), "nil") << c.reason;
    EXPECT_NE(h.takeOutput().find(c.message), std::string::npos) << c.reason;
    EXPECT_FALSE(h.host().editor().commands().active()) << c.reason;
    EXPECT_EQ(entityCount(h), "0") << c.reason;
    EXPECT_EQ(h.eval1("(getvar \"ltscale\")"), "1.0") << c.reason;
    EXPECT_EQ(h.eval1("(vl-cmdf \"foo\")"), "nil") << c.reason;
  }
}

// Each command starts afresh, however many ran before it, ended or cancelled: the echo rule
// is cmdecho's when it starts, its own prompts come in their places, and a polyline cancelled
// half-way is still made when the command is taken down.
TEST(CommandProcessor, EachCommandStartsAfresh) {
  test::EditorHost h;
  const std::string undone = "All segments already undone.";
  const std::string undoAtFirst = "(command \"line\" '(0 0) \"u\" \"\")";
  h.eval1("(setvar \"cmdecho\" 0)");
  h.takeOutput();
  h.eval1(undoAtFirst);
  EXPECT_EQ(h.takeOutput().find(undone), std::string::npos) << "cmdecho 0: only the transcript has it";
  h.eval1("(setvar \"cmdecho\" 1)");
  h.eval1(undoAtFirst);
  EXPECT_NE(h.takeOutput().find(undone), std::string::npos) << "cmdecho 1: the next command shows it";
  h.eval1("(setvar \"cmdecho\" 0)");
  h.eval1(undoAtFirst);
  EXPECT_EQ(h.takeOutput().find(undone), std::string::npos) << "and 0 again hides it";
  h.eval1("(setvar \"cmdecho\" 1)");

  h.eval1("(command \"pline\" '(0 0) '(5 0) '(5 5))");
  h.eval1("(command)");  // cancels the polyline half-way
  EXPECT_EQ(h.eval1("(cdr (assoc 90 (entget (entlast))))"), "3");
  h.host().transcript().clear();
  h.eval1("(command \"line\" '(1 1) '(2 2) \"\")");
  const std::vector<std::string> prompts = {"Specify first point: ", "Specify next point or [Undo]: ",
                                            "Specify next point or [Undo]: "};
  EXPECT_EQ(h.lines("prompt:"), prompts) << "the line's own prompts, none left of the polyline";
  EXPECT_EQ(h.eval1("(cdr (assoc 11 (entget (entlast))))"), "(2.0 2.0 0.0)");
  EXPECT_EQ(h.eval1("(getvar \"lastpoint\")"), "(2.0 2.0 0.0)");
}

TEST(CommandProcessor, VariablesByNameAndOsnap) {
  test::EditorHost h;
  h.eval1("(command \"coords\" 2 \"highlight\" 0 \"osnap\" \"end,mid,int\")");
  // END 1 + MID 2 + INT 32.
  EXPECT_EQ(h.eval1("(list (getvar \"coords\") (getvar \"highlight\") (getvar \"osmode\"))"), "(2 0 35)");
  h.eval1("(command \"osnap\" \"\")");
  EXPECT_EQ(h.eval1("(getvar \"osmode\")"), "0");  // Enter clears the running snaps
  h.eval1("(command \"coords\" 9)");
  EXPECT_EQ(h.eval1("(getvar \"coords\")"), "2");  // 9 is outside the variable's range
}

// The point-feeding callback as a module writes it: the data is the current node of a chain
// of RT3DPOINT nodes; each call sends one point and registers itself for the next.
int cancelledCalls = 0;
int feedPoints(void* data) {
  auto* node = static_cast<resbuf*>(data);
  if (!node) return 0;
  if (acedCmdCWasCancelled()) {
    ++cancelledCalls;
    acutRelRb(node);
    return 0;
  }
  resbuf* next = node->rbnext;
  node->rbnext = nullptr;
  if (next) acedCommandC(feedPoints, next, RT3DPOINT, node->resval.rpoint, RTNONE);
  else acedCommandC(feedPoints, nullptr, RT3DPOINT, node->resval.rpoint, RTSTR, L"", RTNONE);
  acutRelRb(node);
  acedCallBackOnCancel();
  return 0;
}

resbuf* pointChain(std::initializer_list<std::array<double, 3>> points) {
  resbuf *head = nullptr, *tail = nullptr;
  for (const auto& p : points) {
    resbuf* rb = acutNewRb(RT3DPOINT);
    for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p[size_t(i)];
    (head ? tail->rbnext : head) = rb;
    tail = rb;
  }
  return head;
}

TEST(CommandProcessor, CommandCDrivesItsCallbackToTheEnd) {
  test::EditorHost h;
  const AcutAllocCounts before = acutLiveAllocations();
  ASSERT_EQ(acedCommandC(feedPoints, pointChain({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}), RTSTR, L"line", RTNONE), RTNORM);
  EXPECT_EQ(entityCount(h), "0");  // nothing happens before the caller returns
  h.host().editor().commands().runCallbacks();
  EXPECT_EQ(entityCount(h), "2");  // three points make two segments
  EXPECT_EQ(h.eval1("(cdr (assoc 11 (entget (entlast))))"), "(3.0 4.0 0.0)");
  EXPECT_FALSE(h.host().editor().commands().active());  // the last point came with Enter
  EXPECT_EQ(acutLiveAllocations().nodes, before.nodes);  // every node was released
}

TEST(CommandProcessor, ACancelledCommandLetsItsCallbackReleaseTheRest) {
  test::EditorHost h;
  cancelledCalls = 0;
  const AcutAllocCounts before = acutLiveAllocations();
  // The layer command takes no point: the first one is refused and the command cancelled.
  acedCommandC(feedPoints, pointChain({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), RTSTR, L"layer", RTNONE);
  h.host().editor().commands().runCallbacks();
  EXPECT_EQ(cancelledCalls, 1);
  EXPECT_FALSE(h.host().editor().commands().active());
  EXPECT_EQ(acutLiveAllocations().nodes, before.nodes);
}

int sendNothing(void*) { return 0; }

TEST(CommandProcessor, ACallbackThatSendsNothingLeavesTheCommandToThePerson) {
  test::EditorHost h;
  h->input().addLine(L"10,0");
  h->input().addLine(L"@0,5");
  h->input().addLine(L"");
  const ads_point start = {0, 0, 0};
  acedCommandC(sendNothing, nullptr, RTSTR, L"line", RT3DPOINT, start, RTNONE);
  h.host().editor().commands().runCallbacks();
  EXPECT_EQ(entityCount(h), "2");
  EXPECT_EQ(h.eval1("(cdr (assoc 11 (entget (entlast))))"), "(10.0 5.0 0.0)");  // @ is from the last point
  // With the input used up, the next request is cancelled at once.
  acedCommandC(sendNothing, nullptr, RTSTR, L"line", RT3DPOINT, start, RTNONE);
  h.host().editor().commands().runCallbacks();
  EXPECT_FALSE(h.host().editor().commands().active());
  EXPECT_EQ(entityCount(h), "2");
}

TEST(CommandProcessor, PauseTakesOneAnswerFromThePerson) {
  test::EditorHost h;
  h->input().addLine(L"7");
  h.eval1("(command \"circle\" '(1 1) pause)");
  EXPECT_EQ(h.eval1("(cdr (assoc 40 (entget (entlast))))"), "7.0");
}

}  // namespace
}  // namespace zyn::editor

namespace zyn::editor {
namespace {

// A command function of a module that sends commands of its own.
void drawTwo() {
  const ads_point a = {0, 0, 0}, b = {2, 0, 0}, c = {7, 7, 0};
  acedCommandS(RTSTR, L"line", RT3DPOINT, a, RT3DPOINT, b, RTSTR, L"", RTNONE);
  acedCommandS(RTSTR, L"circle", RT3DPOINT, c, RTREAL, 2.0, RTNONE);
  acedCommandS(RTSTR, L"line", RT3DPOINT, c, RTNONE);  // left waiting when the function returns
}

TEST(CommandProcessor, AModuleCommandThatSendsCommands) {
  test::EditorHost h;
  auto* stack = static_cast<AcEdCommandStack*>(acrxSysRegistry()->at(L"ACAD_REGISTERED_COMMANDS"));
  ASSERT_NE(stack, nullptr);
  ASSERT_EQ(stack->addCommand(L"TESTGROUP", L"DRAWTWO", L"DRAWTWO", ACRX_CMD_MODAL, drawTwo), Acad::eOk);
  h.eval1("(command \"drawtwo\")");
  EXPECT_EQ(h.eval1("(cdr (assoc 0 (entget (entlast))))"), "\"CIRCLE\"");  // its commands ran inside it
  EXPECT_TRUE(h.host().editor().commands().active());  // the last line waits for its next point
  h.eval1("(command '(8 8) \"\")");
  EXPECT_EQ(h.eval1("(cdr (assoc 11 (entget (entlast))))"), "(8.0 8.0 0.0)");
  EXPECT_FALSE(h.host().editor().commands().active());
  stack->removeGroup(L"TESTGROUP");
}

}  // namespace
}  // namespace zyn::editor
