// Built-ins of the host's screens, menus, tablet and help, answered as a host without them
// can: initdia initcommandversion getorient vports textpage tablet menugroup findtrustedfile
// setfunhelp, and the memory functions alloc expand mem.
#include <cmath>

#include "editor/editor.h"
#include "editor/selection/selection_get.h"
#include "lisp/builtin.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"
#include "lisp/letter_case.h"

namespace zyn::lisp {

namespace {

// (initdia [flag]): the next command would show its dialog; commands here always ask on the
// command line, so there is nothing to change. nil.
Value initdiaOf(Args& args) {
  args.expect(0, 1);
  if (args.has(0) && !args[0].isNil()) args.integer(0);
  return Value();
}

// (initcommandversion [version]): the next command's version; every command here has one
// version. nil.
Value initcommandversionOf(Args& args) {
  args.expect(0, 1);
  if (args.has(0) && !args[0].isNil() && args.integer(0) < 1) raiseBadValue(L"command version", args[0]);
  return Value();
}

// (getorient [point] [prompt]): as getangle, but measured from east counterclockwise whatever
// ANGBASE is: getangle's angle (from ANGBASE) turned by ANGBASE, within 0 to 2 pi.
Value getorientOf(Args& args) {
  Interp& interp = args.interp();
  Value angle = callFunction(interp, intern(interp, L"getangle")->value, args.all());
  if (angle.type() != Type::Real) return angle;
  double a = std::fmod(angle.asNumber() + interp.editor.realVariable(L"angbase"), 2 * M_PI);
  if (a < 0) a += 2 * M_PI;
  return Value::real(a);
}

Value viewportItem(int id, double x0, double y0, double x1, double y1) {
  ListBuilder b;
  b.add(Value::integer(id));
  ListBuilder lower, upper;
  lower.add(Value::real(x0));
  lower.add(Value::real(y0));
  upper.add(Value::real(x1));
  upper.add(Value::real(y1));
  b.add(lower.take());
  b.add(upper.take());
  return b.take();
}

// (vports): with TILEMODE on, the one model viewport, number 2, over the whole screen (0,0) to
// (1,1); with it off, the paper-space viewports, each by its number and its corners in paper
// space.
Value vportsOf(Args& args) {
  args.expect(0);
  editor::Editor& ed = args.interp().editor;
  ListBuilder out;
  if (ed.shortVariable(L"tilemode") != 0) {
    out.add(viewportItem(2, 0, 0, 1, 1));
    return out.take();
  }
  for (db::ObjectId id : editor::selectAll(ed, nullptr)) {
    const db::Object* v = ed.database().get(id);
    if (!v || v->type() != L"VIEWPORT") continue;
    const db::Point3 c = v->point(10);
    const double w = v->real(40) / 2, h = v->real(41) / 2;
    out.add(viewportItem(v->integer(69), c.x - w, c.y - h, c.x + w, c.y + h));
  }
  return out.take();
}

// (textpage): the text screen is the command line itself here. nil.
Value textpageOf(Args& args) {
  args.expect(0);
  return Value();
}

// (tablet code [row1 row2 row3 direction]): there is no digitizer to read or calibrate. nil.
Value tabletOf(Args& args) {
  args.expect(1, 5);
  const int code = args.integer(0);
  if (code != 0 && code != 1) raiseBadValue(L"tablet code", args[0]);
  if (code == 1 && args.size() != 5) raiseTooFew();
  if (code == 0 && args.size() != 1) raiseTooMany();
  return Value();
}

// (menugroup name): the name of a loaded menu group, or nil; this host loads none.
Value menugroupOf(Args& args) {
  args.expect(1);
  args.string(0);
  return Value();
}

// (findtrustedfile name): the host makes no difference between trusted and other folders, so
// as findfile.
Value findtrustedfileOf(Args& args) {
  args.expect(1);
  args.string(0);
  return callFunction(args.interp(), intern(args.interp(), L"findfile")->value, args.all());
}

// (setfunhelp "C:name" [file [topic [command]]]): the name, for a command function (C:); nil
// otherwise. The host has no help to show.
Value setfunhelpOf(Args& args) {
  args.expect(1, 4);
  const std::wstring& name = args.string(0);
  for (size_t i = 1; i < args.size(); ++i)
    if (!args[i].isNil()) args.string(i);
  if (toUpper(name).rfind(L"C:", 0) != 0) return Value();
  return args[0];
}

// (alloc size): the segment size before.
Value allocOf(Args& args) {
  args.expect(1);
  const int32_t size = args.integer(0);
  if (size < 1) raiseBadValue(L"segment size", args[0]);
  HostStores& stores = args.interp().services.stores;
  const int32_t before = stores.segmentSize;
  stores.segmentSize = size;
  return Value::integer(before);
}

// (expand count): the segments asked for in all, as the count of free cells over the segment
// size that it stands for.
Value expandOf(Args& args) {
  args.expect(1);
  const int32_t count = args.integer(0);
  if (count < 0) raiseBadValue(L"segment count", args[0]);
  HostStores& stores = args.interp().services.stores;
  stores.segmentsExpanded += count;
  return Value::integer(stores.segmentsExpanded);
}

// (mem): what there is to tell of LISP's memory. nil.
Value memOf(Args& args) {
  args.expect(0);
  const HostStores& stores = args.interp().services.stores;
  writeCommandLine(args.interp(), L"\nLISP values are freed as soon as nothing refers to them: no collections run."
                                  L"\nSegment size: " + std::to_wstring(stores.segmentSize) +
                                  L"; segments expanded: " + std::to_wstring(stores.segmentsExpanded));
  args.interp().services.commandLine().finishLine();
  return Value();
}

}  // namespace

ZYN_LISP_BUILTIN(L"initdia", initdiaOf);
ZYN_LISP_BUILTIN(L"initcommandversion", initcommandversionOf);
ZYN_LISP_BUILTIN(L"getorient", getorientOf);
ZYN_LISP_BUILTIN(L"vports", vportsOf);
ZYN_LISP_BUILTIN(L"textpage", textpageOf);
ZYN_LISP_BUILTIN(L"tablet", tabletOf);
ZYN_LISP_BUILTIN(L"menugroup", menugroupOf);
ZYN_LISP_BUILTIN(L"findtrustedfile", findtrustedfileOf);
ZYN_LISP_BUILTIN(L"setfunhelp", setfunhelpOf);
ZYN_LISP_BUILTIN(L"alloc", allocOf);
ZYN_LISP_BUILTIN(L"expand", expandOf);
ZYN_LISP_BUILTIN(L"mem", memOf);

}  // namespace zyn::lisp
