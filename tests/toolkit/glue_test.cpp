// The host glue: command strings queued or sent to the host, the string-list merge and the two
// fixed-result entries.
#include <gtest/gtest.h>

#include <vector>

#include "arxBaseTools.h"
#include "toolkit_test_support.h"

namespace zyn::test {
namespace {

std::vector<std::wstring> contents(const CStringList& list) {
  std::vector<std::wstring> out;
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) out.emplace_back(list.GetNext(p).GetString());
  return out;
}

class GlueTest : public ToolkitTest {};

TEST_F(GlueTest, SupplyStringListAppendsWhatIsMissingOnce) {
  CStringList dst, src;
  dst.AddTail(L"A");
  dst.AddTail(L"B");
  for (const wchar_t* s : {L"B", L"C", L"C", L"a"}) src.AddTail(s);
  EXPECT_TRUE(SupplyStringList(dst, src));
  // B is there already, C comes once, a differs from A in case.
  EXPECT_EQ(contents(dst), (std::vector<std::wstring>{L"A", L"B", L"C", L"a"}));
  EXPECT_EQ(contents(src).size(), 4u);  // the source is left as it was
  CStringList empty;
  EXPECT_TRUE(SupplyStringList(dst, empty));
  EXPECT_EQ(contents(dst).size(), 4u);
  CStringList dup;
  dup.AddTail(L"X");
  dup.AddTail(L"X");
  CStringList none;
  none.AddTail(L"X");
  SupplyStringList(dup, none);
  EXPECT_EQ(contents(dup).size(), 2u);  // the destination's own duplicates stay
}

TEST_F(GlueTest, FixedResultEntries) {
  EXPECT_TRUE(CheckString(nullptr));
  EXPECT_TRUE(CheckString("anything"));
  printed();
  _KxDAlert(L"%s %d", L"text", 3);
  _KxDAlert(L"危险!请不要这样使用链表");
  EXPECT_EQ(printed(), "");  // shows nothing
}

TEST_F(GlueTest, PostedAndSentCommandsRunWhenTheHostIsIdle) {
  KxPostCommand(L"(setq posted 41) ");
  KxSendCmdToAcad(L"(setq sent \"the whole text of the command arrives\") ");
  EXPECT_EQ(eval("(list posted sent)"), "(41 \"the whole text of the command arrives\")");
}

TEST_F(GlueTest, CommandsWithoutAHostDoNothing) {
  host_.reset();  // no host runs: no document manager, no main window
  KxPostCommand(L"(setq posted 1) ");
  KxSendCmdToAcad(L"(setq sent 1) ");
  host_ = std::make_unique<ModuleHost>(quietOptions());
  EXPECT_EQ(eval("(list posted sent)"), "(nil nil)");
}

}  // namespace
}  // namespace zyn::test
