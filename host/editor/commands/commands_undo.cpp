// undo (auto, begin/group, end, mark, back, a number of steps) and u.
#include "editor/commands/command_support.h"

namespace zyn::editor {

namespace {

// Takes back up to count steps and reports each as the host does; false when nothing was left.
bool undoSteps(CommandContext& cx, int count) {
  Editor& ed = cx.editor();
  std::wstring report;
  for (int i = 0; i < count; ++i) {
    std::optional<std::wstring> label =
        ed.undo().undoStep([&ed](const std::wstring& name, const VarValue& value) { ed.restoreVariable(name, value); });
    if (!label) {
      if (!report.empty()) cx.message(report);
      cx.message(L"Everything has been undone");
      return false;
    }
    report += (report.empty() ? L"" : L" ") + *label;
  }
  if (!report.empty()) cx.message(report);
  return true;
}

CommandTask uCommand(CommandContext& cx) {
  undoSteps(cx, 1);
  co_return;
}

CommandTask undoCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  cx.message(std::wstring(L"Current settings: Auto = ") + (ed.undo().autoMode ? L"On" : L"Off") +
             L", Control = All, Combine = Yes, Layer = Yes");
  Request r;
  r.prompt = L"Enter the number of operations to undo or [Auto/BEgin/End/Mark/Back] <1>: ";
  r.accept = kInteger | kEnter;
  r.keywords = {L"Auto", L"BEgin", L"Group", L"End", L"Mark", L"Back"};
  Answer a = co_await cx.ask(r);
  if (a.kind == Answer::Enter) {
    undoSteps(cx, 1);
    co_return;
  }
  if (a.kind == Answer::Integer) {
    if (a.integer < 1) {
      cx.message(L"Requires a positive integer.");
      co_return;
    }
    undoSteps(cx, a.integer);
    co_return;
  }
  if (a.is(L"Auto")) {
    const std::wstring prompt = std::wstring(L"Enter UNDO Auto mode [ON/OFF] <") + (ed.undo().autoMode ? L"On" : L"Off") + L">: ";
    Answer m = co_await cx.ask(prompt, kEnter, L"ON OFF");
    if (m.kind == Answer::Keyword) ed.undo().autoMode = m.is(L"ON");
    co_return;
  }
  if (a.is(L"BEgin") || a.is(L"Group")) {
    ed.undo().beginGroup();
    co_return;
  }
  if (a.is(L"End")) {
    ed.undo().endGroup();
    co_return;
  }
  if (a.is(L"Mark")) {
    ed.undo().addMark();
    co_return;
  }
  // Back: to the last mark, or, when there is none, everything after a question.
  if (!ed.undo().hasMark()) {
    Answer ok = co_await cx.ask(L"This will undo everything. OK? <Y>: ", kEnter, L"Yes No");
    if (ok.is(L"No")) co_return;
    while (undoSteps(cx, 1)) {
    }
    co_return;
  }
  while (!ed.undo().lastIsMark()) {
    if (!undoSteps(cx, 1)) co_return;
  }
  ed.undo().dropLastMark();
  cx.message(L"Mark encountered");
}

}  // namespace

ZYN_EDITOR_COMMAND(L"u", uCommand);
ZYN_EDITOR_COMMAND(L"undo", undoCommand);

}  // namespace zyn::editor
