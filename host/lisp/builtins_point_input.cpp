// Interactive built-ins over points and the screen: getpoint getcorner getdist getangle entsel
// grread, and grdraw grtext redraw.
#include <optional>

#include "adsdef.h"
#include "db/entity_names.h"
#include "editor/editor.h"
#include "editor/screen.h"
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

using editor::Point3;

[[noreturn]] void raiseCancelled() { raise(L"Function cancelled"); }

// A list of two or three numbers, else AutoLISP's "2D/3D point" type error.
Point3 pointArg(const Value& v) {
  double c[3] = {0, 0, 0};
  int n = 0;
  Value rest = v;
  while (rest.isCons() && n < 4) {
    const Value& item = car(rest);
    if (!item.isNumber()) raiseBadType(L"2D/3D point:", v);
    if (n < 3) c[n] = item.asNumber();
    ++n;
    rest = cdr(rest);
  }
  if (!rest.isNil() || n < 2 || n > 3) raiseBadType(L"2D/3D point:", v);
  return {c[0], c[1], c[2]};
}

Value pointValue(const Point3& p) {
  ListBuilder b;
  b.add(Value::real(p.x));
  b.add(Value::real(p.y));
  b.add(Value::real(p.z));
  return b.take();
}

// ([pt] [msg]): either may be left out; a string first is the message.
struct PointRequestArgs {
  std::optional<Point3> base;
  std::wstring prompt;
};

PointRequestArgs pointRequestArgs(const Args& args, bool baseRequired) {
  args.expect(baseRequired ? 1 : 0, 2);
  PointRequestArgs r;
  size_t i = 0;
  if (args.has(0) && args[0].type() != Type::Str) {
    if (!args[0].isNil()) r.base = pointArg(args[0]);
    i = 1;
  } else if (baseRequired) {
    raiseBadType(L"2D/3D point:", args[0]);
  }
  if (args.has(i)) {
    if (!args[i].isNil()) r.prompt = args.string(i);
    ++i;
  }
  if (args.size() > i) raiseTooMany();
  return r;
}

Value keywordOrNothing(Args& args, int rc) {
  if (rc == RTCAN) raiseCancelled();
  if (rc == RTKWORD) return makeString(args.interp().services.lastKeyword());
  return Value();
}

Value getpointOf(Args& args) {
  PointRequestArgs a = pointRequestArgs(args, false);
  Point3 p;
  int rc = args.interp().services.getPoint(a.base, a.prompt, false, p);
  return rc == RTNORM ? pointValue(p) : keywordOrNothing(args, rc);
}

Value getcornerOf(Args& args) {
  PointRequestArgs a = pointRequestArgs(args, true);
  Point3 p;
  int rc = args.interp().services.getPoint(a.base, a.prompt, true, p);
  return rc == RTNORM ? pointValue(p) : keywordOrNothing(args, rc);
}

Value getdistOf(Args& args) {
  PointRequestArgs a = pointRequestArgs(args, false);
  double d = 0;
  int rc = args.interp().services.getDist(a.base, a.prompt, d);
  return rc == RTNORM ? Value::real(d) : keywordOrNothing(args, rc);
}

Value getangleOf(Args& args) {
  PointRequestArgs a = pointRequestArgs(args, false);
  double angle = 0;
  int rc = args.interp().services.getAngle(a.base, a.prompt, angle);
  return rc == RTNORM ? Value::real(angle) : keywordOrNothing(args, rc);
}

// (entsel [msg]): (entity point), nil for a pick that finds nothing or Enter.
Value entselOf(Args& args) {
  args.expect(0, 1);
  std::wstring prompt;
  if (args.has(0) && !args[0].isNil()) prompt = args.string(0);
  db::ObjectId id;
  Point3 p;
  int rc = args.interp().services.entSel(prompt, id, p);
  if (rc == RTERROR) return Value();
  if (rc != RTNORM) return keywordOrNothing(args, rc);
  ads_name name;
  db::nameFromId(id, name);
  ListBuilder b;
  b.add(makeEname(name[0], name[1]));
  b.add(pointValue(p));
  return b.take();
}

// (grread [track] [allkeys [curtype]]): (type value).
Value grreadOf(Args& args) {
  args.expect(0, 3);
  GrReadEvent e;
  if (args.interp().services.grRead(args.has(0) && !args[0].isNil(), e) != RTNORM) raiseCancelled();
  ListBuilder b;
  b.add(Value::integer(e.type));
  b.add(e.type == 3 || e.type == 5 ? pointValue(e.point) : Value::integer(e.code));
  return b.take();
}

// (grdraw from to color [highlight])
Value grdrawOf(Args& args) {
  args.expect(3, 4);
  Point3 from = pointArg(args[0]), to = pointArg(args[1]);
  int colour = args.integer(2);
  bool highlighted = args.has(3) && !args[3].isNil() && !(args[3].type() == Type::Int && args[3].asInt() == 0);
  args.interp().editor.screen().drawVector(from, to, colour, highlighted);
  return Value();
}

// (grtext [box text [highlight]]): the text when it was shown; (grtext) restores the boxes.
Value grtextOf(Args& args) {
  args.expect(0, 3);
  if (!args.has(0)) {
    args.interp().editor.screen().restoreStatus();
    return Value();
  }
  int box = args.integer(0);
  if (!args.has(1)) raiseTooFew();
  const std::wstring& text = args.string(1);
  if (box < -2) {
    args.interp().editor.screen().restoreStatus();
    return Value();
  }
  args.interp().editor.screen().setStatus(box, text);
  return makeString(text);
}

// (redraw [ename [mode]])
Value redrawOf(Args& args) {
  args.expect(0, 2);
  if (!args.has(0) || args[0].isNil()) {
    args.interp().editor.screen().redraw();
    return Value();
  }
  const Value& ename = args.ename(0);
  int mode = args.has(1) ? args.integer(1) : 1;
  const Name* name = ename.as<Name>();
  ads_name n = {name->words[0], name->words[1]};
  const db::Object* o = args.interp().editor.database().get(db::idFromName(n));
  if (!o || o->isErased() || mode < 1 || mode > 4) return Value();
  args.interp().editor.screen().redrawEntity(o->id(), mode);
  return Value();
}

}  // namespace

ZYN_LISP_BUILTIN(L"getpoint", getpointOf);
ZYN_LISP_BUILTIN(L"getcorner", getcornerOf);
ZYN_LISP_BUILTIN(L"getdist", getdistOf);
ZYN_LISP_BUILTIN(L"getangle", getangleOf);
ZYN_LISP_BUILTIN(L"entsel", entselOf);
ZYN_LISP_BUILTIN(L"grread", grreadOf);
ZYN_LISP_BUILTIN(L"grdraw", grdrawOf);
ZYN_LISP_BUILTIN(L"grtext", grtextOf);
ZYN_LISP_BUILTIN(L"redraw", redrawOf);

}  // namespace zyn::lisp
