// The input queue: the syntax of its lines, the order it answers in, breaks, and the end of input.
#include "editor/input_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace zyn::editor {
namespace {

struct LineCase {
  const wchar_t* line;
  InputKind kind;
  const wchar_t* text;  // the text answer the line gives
  double x, y, z;
  bool hasZ;
  const char* reason;
};

TEST(InputLineSyntax, EachFormReadsAsItsKind) {
  const LineCase cases[] = {
      {L"", InputKind::Enter, L"", 0, 0, 0, false, "an empty line is Enter"},
      {L"10,20", InputKind::Point, L"10,20", 10, 20, 0, false, "two numbers are a point in the plane"},
      {L"10,20,5", InputKind::Point, L"10,20,5", 10, 20, 5, true, "three numbers give Z too"},
      {L"-1.5,2e1", InputKind::Point, L"-1.5,2e1", -1.5, 20, 0, false, "signs, fractions and exponents"},
      {L"@3,-4", InputKind::RelativePoint, L"@3,-4", 3, -4, 0, false, "@ makes the point relative"},
      {L"10,20,5,1", InputKind::Text, L"10,20,5,1", 0, 0, 0, false, "four numbers are no point"},
      {L"10,", InputKind::Text, L"10,", 0, 0, 0, false, "a missing coordinate is no point"},
      {L"1e999,2", InputKind::Text, L"1e999,2", 0, 0, 0, false, "a coordinate too large for a real is no point"},
      {L"Yes", InputKind::Text, L"Yes", 0, 0, 0, false, "a word is text"},
      {L"42", InputKind::Text, L"42", 0, 0, 0, false, "a single number is text for the request to read"},
      {L"墙体", InputKind::Text, L"墙体", 0, 0, 0, false, "Chinese text"},
      {L"*cancel*", InputKind::Cancel, L"*cancel*", 0, 0, 0, false, "cancel"},
      {L"*CANCEL*", InputKind::Cancel, L"*CANCEL*", 0, 0, 0, false, "the request words ignore case"},
      {L"*break*", InputKind::Break, L"*break*", 0, 0, 0, false, "the break key"},
      {L"*pick 1,2*", InputKind::Pick, L"*pick 1,2*", 1, 2, 0, false, "a pick at a point"},
      {L"*move 3,4*", InputKind::Move, L"*move 3,4*", 3, 4, 0, false, "the cursor moved"},
      {L"\\*star", InputKind::Text, L"*star", 0, 0, 0, false, "the escape gives a literal line beginning with *"},
      {L"\\plain", InputKind::Text, L"\\plain", 0, 0, 0, false, "a backslash before anything else stays"},
      {L"Name\r", InputKind::Text, L"Name", 0, 0, 0, false, "a carriage return of a Windows line end is dropped"},
  };
  for (const LineCase& c : cases) {
    InputLine in = parseInputLine(c.line);
    EXPECT_EQ(in.kind, c.kind) << c.reason;
    EXPECT_EQ(in.text, c.text) << c.reason;
    EXPECT_EQ(in.point[0], c.x) << c.reason;
    EXPECT_EQ(in.point[1], c.y) << c.reason;
    EXPECT_EQ(in.point[2], c.z) << c.reason;
    EXPECT_EQ(in.hasZ, c.hasZ) << c.reason;
  }
}

TEST(InputLineSyntax, CodesAndDialogActions) {
  InputLine key = parseInputLine(L"*key 13*");
  EXPECT_EQ(key.kind, InputKind::Key);
  EXPECT_EQ(key.code, 13);
  InputLine button = parseInputLine(L"*button 0*");
  EXPECT_EQ(button.kind, InputKind::Button);
  EXPECT_EQ(button.code, 0);
  InputLine action = parseInputLine(L"*dialog accept*");
  EXPECT_EQ(action.kind, InputKind::Dialog);
  EXPECT_EQ(action.key, L"accept");
  InputLine set = parseInputLine(L"*dialog name=墙 体*");
  EXPECT_EQ(set.kind, InputKind::DialogSet);
  EXPECT_EQ(set.key, L"name");
  EXPECT_EQ(set.value, L"墙 体");  // the value runs to the closing *, spaces and all
}

TEST(InputLineSyntax, MalformedRequestsAreRefusedWithAReason) {
  const wchar_t* bad[] = {L"*pick*", L"*pick a,b*", L"*key x*", L"*key 1.5*", L"*dialog*", L"*dialog =1*",
                          L"*frobnicate*", L"*cancel now*", L"*unclosed"};
  for (const wchar_t* line : bad) {
    InputLine in = parseInputLine(line);
    EXPECT_EQ(in.kind, InputKind::Invalid) << "line " << (&line - bad);
    EXPECT_FALSE(in.error.empty());
  }
}

TEST(InputQueue, ScriptLinesComeInOrderAndThenTheQueueIsEmpty) {
  InputQueue q;
  q.addScript(L"first\n\nthird\n", "script.txt");
  InputLine in;
  ASSERT_TRUE(q.next("", in));
  EXPECT_EQ(in.text, L"first");
  EXPECT_EQ(in.origin, "script.txt:1");
  ASSERT_TRUE(q.next("", in));
  EXPECT_EQ(in.kind, InputKind::Enter);  // the empty second line
  ASSERT_TRUE(q.next("", in));
  EXPECT_EQ(in.text, L"third");
  // The final line end ends the third line; it makes no fourth.
  EXPECT_FALSE(q.next("", in));
  EXPECT_FALSE(q.next("", in));  // and it stays empty: every later request is cancelled
}

TEST(InputQueue, TheTerminalAnswersAfterTheScriptUntilItEnds) {
  InputQueue q;
  q.addLine(L"from script");
  int asked = 0;
  std::string lastPrompt;
  q.setTerminal([&](const std::string& prompt, std::string& line) {
    lastPrompt = prompt;
    if (++asked > 1) return false;
    line = "typed";
    return true;
  });
  InputLine in;
  ASSERT_TRUE(q.next("Name: ", in));
  EXPECT_EQ(in.text, L"from script");
  EXPECT_EQ(asked, 0);  // the script goes first
  ASSERT_TRUE(q.next("Name: ", in));
  EXPECT_EQ(in.text, L"typed");
  EXPECT_TRUE(in.fromTerminal);
  EXPECT_EQ(lastPrompt, "Name: ");
  EXPECT_FALSE(q.next("Name: ", in));  // the terminal ended
  EXPECT_FALSE(q.hasTerminal());
  EXPECT_FALSE(q.next("Name: ", in));
  EXPECT_EQ(asked, 2);  // an ended terminal is not asked again
}

TEST(InputQueue, ABreakIsReportedOnceAndAnswersNoRequest) {
  InputQueue q;
  q.addScript(L"*break*\nanswer\n", "s");
  EXPECT_TRUE(q.takeBreak());   // the break at the front is taken by the break check
  EXPECT_FALSE(q.takeBreak());  // once
  q.addScript(L"*break*\nsecond\n", "s");
  InputLine in;
  ASSERT_TRUE(q.next("", in));
  EXPECT_EQ(in.text, L"answer");
  ASSERT_TRUE(q.next("", in));
  EXPECT_EQ(in.text, L"second");  // a request passes over the break ...
  EXPECT_TRUE(q.takeBreak());     // ... and leaves it for the next break check
  EXPECT_FALSE(q.takeBreak());
}

}  // namespace
}  // namespace zyn::editor
