// offset: parallel copies of lines, arcs, circles and light polylines at a distance or through
// a point.
#include <cmath>

#include "editor/commands/command_support.h"
#include "editor/commands/offset_curves.h"

namespace zyn::editor {

namespace {

CommandTask offsetCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  db::Database& db = ed.database();
  cx.message(L"Current settings: Erase source=No  Layer=Source  OFFSETGAPTYPE=0");
  std::optional<double> dist;
  for (;;) {
    const double last = ed.realVariable(L"offsetdist");
    Request r;
    r.prompt = L"Specify offset distance or [Through/Erase/Layer] <" + (last < 0 ? L"Through" : lengthText(ed, last)) + L">: ";
    r.accept = kDistance | kEnter;
    r.keywords = {L"Through", L"Erase", L"Layer"};
    r.positive = true;
    Answer a = co_await cx.ask(r);
    if (a.is(L"Erase") || a.is(L"Layer")) {
      cx.message(L"The " + a.text + L" option of OFFSET is not available in this host.");
      continue;
    }
    if (a.kind == Answer::Real) dist = a.real;
    else if (a.kind == Answer::Enter && last >= 0) dist = last;
    ed.sysvars().store(L"offsetdist", VarValue(dist ? *dist : -1.0));
    break;
  }
  std::vector<db::ObjectId> made;
  for (;;) {
    Answer pick = co_await cx.ask(L"Select object to offset or [Exit/Undo] <Exit>: ", kEntity | kEnter, L"Exit Undo");
    if (pick.kind == Answer::Enter || pick.is(L"Exit")) co_return;
    if (pick.is(L"Undo")) {
      if (made.empty()) cx.message(L"Nothing to undo.");
      else db::entdel(db, made.back()), made.pop_back();
      continue;
    }
    const db::ObjectId id{uint64_t(pick.name[0])};
    std::optional<db::Groups> data = db::entget(db, id);
    if (!data) continue;
    Request r;
    r.prompt = dist ? L"Specify point on side to offset or [Exit/Multiple/Undo] <Exit>: "
                    : L"Specify through point or [Exit/Multiple/Undo] <Exit>: ";
    r.accept = kPoint | kEnter;
    r.keywords = {L"Exit", L"Multiple", L"Undo"};
    Answer side = co_await cx.ask(r);
    if (side.kind == Answer::Enter || side.is(L"Exit")) co_return;
    if (side.is(L"Undo")) continue;
    if (side.is(L"Multiple")) {
      cx.message(L"The Multiple option of OFFSET is not available in this host.");
      continue;
    }
    std::optional<db::Groups> g = offsetGroups(*data, worldPoint(ed, side.point), dist);
    if (!g) {
      cx.message(L"Cannot offset that object.");
      continue;
    }
    db::EntityResult result = db::entmake(db, *g);
    if (!result.ok()) cx.message(L"Cannot offset that object.");
    else made.push_back(result.id);
  }
}

}  // namespace

ZYN_EDITOR_COMMAND(L"offset", offsetCommand);

}  // namespace zyn::editor
