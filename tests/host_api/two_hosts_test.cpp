// Two hosts in one process at once share nothing: each evaluation acts on its own host's
// drawing, selection sets, screen, dialogs, LISP globals, registered commands, running command
// and input queue, whichever host was made last. Neither host loads the module: a module's
// library is mapped once per process, so its own statics would be common to both.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "api/command_registry.h"
#include "api/host.h"
#include "api/runtime_registry.h"
#include "editor/editor.h"
#include "editor/input_queue.h"
#include "editor/screen.h"
#include "rxregsvc.h"
#include "test_support.h"

namespace zyn::test {
namespace {

constexpr const char* kDialogDcl = R"(pair : dialog {
  label = "Pair";
  : edit_box { key = "name"; label = "Name:"; value = "none"; }
  ok_only;
}
)";

class TwoHosts : public ::testing::Test {
 protected:
  TwoHosts() {
    dir_.write("pair.dcl", kDialogDcl);
    a_ = std::make_unique<ModuleHost>(options(), false);
    b_ = std::make_unique<ModuleHost>(options(), false);
  }
  HostOptions options() {
    HostOptions o = quietOptions();
    o.support.insert(o.support.begin(), dir_.path().string());
    return o;
  }
  Host& a() { return a_->host(); }
  Host& b() { return b_->host(); }
  std::string inA(const std::string& source) { return a_->eval1(source); }
  std::string inB(const std::string& source) { return b_->eval1(source); }

  TempDir dir_;
  std::unique_ptr<ModuleHost> a_, b_;
};

TEST_F(TwoHosts, EachHasItsOwnPieces) {
  EXPECT_NE(&a().editor(), &b().editor());
  EXPECT_NE(&a().editor().screen(), &b().editor().screen());
  EXPECT_NE(&a().database(), &b().database());
  EXPECT_NE(&a().runtime(), &b().runtime());
  EXPECT_NE(&a().input(), &b().input());
  EXPECT_EQ(Host::current(), &b()) << "outside any call the host made last is current";
}

TEST_F(TwoHosts, LispGlobalsAreApart) {
  inA("(setq shared \"a\")");
  inB("(setq shared \"b\")");
  EXPECT_EQ(inA("shared"), "\"a\"") << "B's setq did not reach A, though B was made last";
  EXPECT_EQ(inB("shared"), "\"b\"");
  inA("(defun pick () 'from-a)");
  EXPECT_EQ(inB("(type pick)"), "nil") << "a function defined in A is no function in B";
}

TEST_F(TwoHosts, DrawingsAndSelectionSetsAreApart) {
  ASSERT_NE(inA("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 5.0 0.0 0.0)))"), "nil");
  EXPECT_EQ(inB("(entlast)"), "nil") << "B's drawing is still empty";
  ASSERT_NE(inB("(entmake '((0 . \"CIRCLE\") (10 1.0 1.0 0.0) (40 . 2.0)))"), "nil");
  ASSERT_NE(inB("(entmake '((0 . \"CIRCLE\") (10 9.0 9.0 0.0) (40 . 1.0)))"), "nil");
  EXPECT_EQ(inA("(cdr (assoc 0 (entget (entlast))))"), "\"LINE\"") << "A's last entity is its line";
  EXPECT_EQ(inA("(setq ss (ssget \"X\")) (sslength ss)"), "1");
  EXPECT_EQ(inB("(setq ss (ssget \"X\")) (sslength ss)"), "2");
  // A's set keeps its one member after B made and filled a set of its own.
  EXPECT_EQ(inA("(sslength ss)"), "1");
  EXPECT_EQ(inA("(cdr (assoc 0 (entget (ssname ss 0))))"), "\"LINE\"");
}

TEST_F(TwoHosts, ScreensAreApart) {
  // The same XOR vector drawn on one screen erases it there; drawn on the other screen, it
  // must not erase A's.
  inA("(grdraw '(0 0) '(3 4) -1)");
  inB("(grdraw '(0 0) '(3 4) -1)");
  EXPECT_EQ(a().editor().screen().vectors().size(), 1u);
  EXPECT_EQ(b().editor().screen().vectors().size(), 1u);
  inA("(grdraw '(3 4) '(0 0) -1)");  // the same vector the other way round: XOR erases it
  EXPECT_TRUE(a().editor().screen().vectors().empty());
  EXPECT_EQ(b().editor().screen().vectors().size(), 1u);
  inB("(grtext -2 \"in b\")");
  EXPECT_EQ(b().editor().screen().statusText(), L"in b");
  EXPECT_TRUE(a().editor().screen().statusText().empty());
}

TEST_F(TwoHosts, DialogsAreApart) {
  // Ids count per host: each host's first file is 1.
  EXPECT_EQ(inA("(setq id (load_dialog \"pair\"))"), "1");
  EXPECT_EQ(inB("(setq id (load_dialog \"pair\"))"), "1");
  inA("(unload_dialog id)");
  EXPECT_EQ(inB("(new_dialog \"pair\" id)"), "T") << "A's unload left B's file loaded";
  EXPECT_EQ(inA("(new_dialog \"pair\" id)"), "nil") << "A's file is gone";
  b().input().addLine(L"*dialog name=Bo*");
  b().input().addLine(L"*dialog accept*");
  EXPECT_EQ(inB("(action_tile \"name\" \"(setq seen $value)\") (start_dialog)"), "1");
  EXPECT_EQ(inB("seen"), "\"Bo\"");
  EXPECT_EQ(inA("seen"), "nil");
}

int commandRuns = 0;
Host* ranIn = nullptr;
void countRun() {
  ++commandRuns;
  ranIn = Host::current();
}

TEST_F(TwoHosts, RegisteredCommandsAreApart) {
  commandRuns = 0;
  {
    Host::CurrentScope scope(a());
    auto* stack = static_cast<AcEdCommandStack*>(acrxSysRegistry()->at(L"ACAD_REGISTERED_COMMANDS"));
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->addCommand(L"PAIRS", L"ONLYA", L"ONLYA", 0, countRun), Acad::eOk);
  }
  EXPECT_TRUE(lookupRegisteredCommand(a().runtime(), L"ONLYA").has_value());
  EXPECT_FALSE(lookupRegisteredCommand(b().runtime(), L"ONLYA").has_value());
  EXPECT_FALSE(lookupRegisteredCommand(L"ONLYA").has_value()) << "B is current: its runtime has none";
  inB("(command \"ONLYA\")");
  EXPECT_EQ(commandRuns, 0) << "B does not know A's command";
  inA("(command \"ONLYA\")");
  EXPECT_EQ(commandRuns, 1);
  EXPECT_EQ(ranIn, &a());
  // Fed to A's command processor from outside any call (as the command line feeds it) while B
  // is current, the module's function still runs with A current: its calls act on A.
  ranIn = nullptr;
  ASSERT_EQ(Host::current(), &b());
  EXPECT_EQ(a().editor().commands().feed(editor::Token::word(L"ONLYA"), editor::CommandProcessor::Source::Person), RTNORM);
  EXPECT_EQ(commandRuns, 2);
  EXPECT_EQ(ranIn, &a());
  EXPECT_EQ(Host::current(), &b()) << "and B is current again afterwards";
}

TEST_F(TwoHosts, RunningCommandsAndInputQueuesAreApart) {
  // A line command left waiting in A goes on after B has run a whole command of its own.
  inA("(command \"line\" '(0 0) '(4 0))");
  EXPECT_TRUE(a().editor().commands().active());
  inB("(command \"circle\" '(0 0) 1.5)");
  EXPECT_FALSE(b().editor().commands().active());
  inA("(command '(4 3) \"\")");
  EXPECT_FALSE(a().editor().commands().active());
  EXPECT_EQ(inA("(cdr (assoc 11 (entget (entlast))))"), "(4.0 3.0 0.0)") << "the second segment ends at (4 3)";
  EXPECT_EQ(inB("(cdr (assoc 0 (entget (entlast))))"), "\"CIRCLE\"");

  a().input().addLine(L"alpha");
  b().input().addLine(L"beta");
  EXPECT_EQ(inB("(getstring)"), "\"beta\"");
  EXPECT_EQ(inA("(getstring)"), "\"alpha\"");
}

TEST_F(TwoHosts, TheSurvivorGoesOnWhenTheOtherEnds) {
  inB("(setq kept 42)");
  a_.reset();  // the host made first ends while the other lives
  EXPECT_EQ(Host::current(), &b());
  EXPECT_EQ(inB("kept"), "42");
  EXPECT_EQ(inB("(progn (entmake '((0 . \"POINT\") (10 1.0 2.0 0.0))) (cdr (assoc 0 (entget (entlast)))))"),
            "\"POINT\"");
}

}  // namespace
}  // namespace zyn::test
