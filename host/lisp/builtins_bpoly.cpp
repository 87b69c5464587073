// bpoly: a closed light polyline along the boundary around a point, among the lines, arcs,
// circles and polylines of the drawing or of a selection set.
#include "db/curves.h"
#include "editor/editor.h"
#include "editor/selection/boundary_trace.h"
#include "editor/selection/selection_get.h"
#include "editor/selection/selection_sets.h"
#include "lisp/builtin.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

// The entities to look among: the set's, or every one a graphical selection could choose.
std::vector<db::ObjectId> candidates(Args& args) {
  editor::Editor& ed = args.interp().editor;
  if (args.has(1) && !args[1].isNil()) {
    const Value& set = args.pickset(1);
    ads_name ss{set.as<Name>()->words[0], set.as<Name>()->words[1]};
    int32_t length = 0;
    if (editor::ssLength(ed, ss, &length) != RTNORM) return {};
    return ed.sets().find(ss[0])->members;
  }
  const editor::SelectionView view(ed);
  std::vector<db::ObjectId> out;
  for (db::ObjectId id : editor::selectAll(ed, nullptr)) {
    const db::Object* o = ed.database().get(id);
    if (o && view.selectable(*o)) out.push_back(id);
  }
  return out;
}

Value pair(int code, Value v) { return cons(Value::integer(code), v); }

// (bpoly point [set [direction]]): the new polyline's name, or nil when no closed boundary holds
// the point. The search looks first along the direction (east by default).
Value bpolyOf(Args& args) {
  args.expect(1, 3);
  double p[3], d[3] = {1, 0, 0};
  if (!pointCoordinates(args[0], p)) raiseBadType(L"2D/3D point:", args[0]);
  if (args.has(2) && !args[2].isNil() && !pointCoordinates(args[2], d)) raiseBadType(L"2D/3D point:", args[2]);
  editor::Editor& ed = args.interp().editor;
  std::vector<db::CurvePiece> pieces;
  for (db::ObjectId id : candidates(args))
    if (const db::Object* o = ed.database().get(id)) db::entityCurves(ed.database(), *o, pieces);
  const db::Point3 world = ed.ucsFrame().toWorld({p[0], p[1], p[2]});
  const db::Point3 direction = ed.ucsFrame().toWorld({d[0], d[1], d[2]}, true);
  std::optional<std::vector<editor::BoundaryVertex>> loop =
      editor::traceBoundary(pieces, world.x, world.y, direction.x, direction.y);
  if (!loop) return Value();
  ListBuilder data;
  data.add(pair(0, makeString(L"LWPOLYLINE")));
  data.add(pair(100, makeString(L"AcDbEntity")));
  data.add(pair(100, makeString(L"AcDbPolyline")));
  data.add(pair(90, Value::integer(int32_t(loop->size()))));
  data.add(pair(70, Value::integer(1)));
  for (const editor::BoundaryVertex& v : *loop) {
    ListBuilder xy;
    xy.add(Value::real(v.x));
    xy.add(Value::real(v.y));
    data.add(cons(Value::integer(10), xy.take()));
    data.add(pair(42, Value::real(v.bulge)));
  }
  Interp& interp = args.interp();
  Value list = data.take();
  if (callFunction(interp, intern(interp, L"entmake")->value, std::span<const Value>(&list, 1)).isNil()) return Value();
  return callFunction(interp, intern(interp, L"entlast")->value, {});
}

}  // namespace

ZYN_LISP_BUILTIN(L"bpoly", bpolyOf);

}  // namespace zyn::lisp
