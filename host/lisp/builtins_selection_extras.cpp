// Selection built-ins beyond ssget and the set functions: ssnamex sssetfirst ssgetfirst grvecs.
#include "editor/editor.h"
#include "editor/screen.h"
#include "db/entity_names.h"
#include "editor/selection/selection_sets.h"
#include "lisp/builtin.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

void nameOf(const Value& set, ads_name out) {
  out[0] = set.as<Name>()->words[0];
  out[1] = set.as<Name>()->words[1];
}

Value pointValue(const db::Point3& p) {
  ListBuilder b;
  b.add(Value::real(p.x));
  b.add(Value::real(p.y));
  b.add(Value::real(p.z));
  return b.take();
}

// A point as ssnamex describes it: (0 point), the line through the point along the view
// direction (the view is the plan view, so no direction vector follows).
Value pointDescriptor(const db::Point3& p) {
  ListBuilder b;
  b.add(Value::integer(0));
  b.add(pointValue(p));
  return b.take();
}

// (method ename gs-marker [data]): the data is the pick point's descriptor for a pick, the
// outline's negative number for a window or polygon, and the descriptors of the points where the
// fence crosses the entity for a fence. Entities carry no graphics markers here, so the marker
// is 0.
Value memberInfo(const editor::SelectionSet& set, db::ObjectId id) {
  const editor::Selected how = set.howSelected(id);
  ads_name ent;
  db::nameFromId(id, ent);
  ListBuilder b;
  b.add(Value::integer(int32_t(how.by)));
  b.add(makeEname(ent[0], ent[1]));
  b.add(Value::integer(0));
  if (how.by == editor::SelectedBy::Pick) b.add(pointDescriptor(how.pick));
  else if (how.by == editor::SelectedBy::Fence)
    for (const db::Point3& p : how.crossings) b.add(pointDescriptor(p));
  else if (how.by != editor::SelectedBy::NotSpecific) b.add(Value::integer(-how.polygon));
  return b.take();
}

// (-n descriptor...): outline n with its points.
Value outlineInfo(const editor::SelectionSet& set, int number) {
  ListBuilder b;
  b.add(Value::integer(-number));
  for (const db::Point3& p : set.outlines[size_t(number - 1)]) b.add(pointDescriptor(p));
  return b.take();
}

// (ssnamex set [index]): how every member, or the one at index, was selected, followed by the
// outlines those members were selected with. nil for an index out of range.
Value ssnamexOf(Args& args) {
  args.expect(1, 2);
  ads_name ss;
  nameOf(args.pickset(0), ss);
  editor::Editor& ed = args.interp().editor;
  int32_t length = 0;
  if (editor::ssLength(ed, ss, &length) != RTNORM) return Value();  // drops erased members first
  const editor::SelectionSet& set = *ed.sets().find(ss[0]);
  std::vector<db::ObjectId> listed = set.members;
  if (args.has(1) && !args[1].isNil()) {
    const double index = args.number(1);
    if (index < 0 || index >= double(length)) return Value();
    listed = {set.members[size_t(index)]};
  }
  if (listed.empty()) return Value();
  ListBuilder out;
  std::vector<bool> outlineUsed(set.outlines.size(), false);
  for (db::ObjectId id : listed) {
    out.add(memberInfo(set, id));
    const editor::Selected how = set.howSelected(id);
    if (how.polygon > 0 && size_t(how.polygon) <= outlineUsed.size()) outlineUsed[size_t(how.polygon - 1)] = true;
  }
  for (size_t i = 0; i < outlineUsed.size(); ++i)
    if (outlineUsed[i]) out.add(outlineInfo(set, int(i + 1)));
  return out.take();
}

Value firstPair(const Value& pickset) {
  ListBuilder b;
  b.add(Value());
  b.add(pickset);
  return b.take();
}

// (sssetfirst gripset [pickset]): the pickset becomes the pickfirst set, selected and gripped,
// which ssget's "I" mode then selects. The grip set is ignored, as the host grips only what is
// selected. The value is (gripset pickset), the sets given.
Value sssetfirstOf(Args& args) {
  args.expect(1, 2);
  if (!args[0].isNil()) args.pickset(0);
  Value set = args.has(1) && !args[1].isNil() ? args.pickset(1) : Value();
  Interp& interp = args.interp();
  interp.pickfirstSet = set;
  std::vector<db::ObjectId>& pickfirst = interp.editor.sets().pickfirst;
  pickfirst.clear();
  if (!set.isNil()) {
    ads_name ss;
    nameOf(set, ss);
    int32_t length = 0;
    if (editor::ssLength(interp.editor, ss, &length) == RTNORM) pickfirst = interp.editor.sets().find(ss[0])->members;
  }
  ListBuilder b;
  b.add(args[0]);
  b.add(set);
  return b.take();
}

// (ssgetfirst): (nil pickset), pickset nil when sssetfirst set none or it has no members left;
// the first is always nil, since nothing is gripped that is not selected.
Value ssgetfirstOf(Args& args) {
  args.expect(0);
  Value set = args.interp().pickfirstSet;
  if (!set.isNil()) {
    ads_name ss;
    nameOf(set, ss);
    int32_t length = 0;
    if (editor::ssLength(args.interp().editor, ss, &length) != RTNORM || length == 0) set = Value();
  }
  return firstPair(set);
}

bool pointOf(const Value& v, editor::Point3& out) {
  double c[3];
  if (!pointCoordinates(v, c)) return false;
  out = {c[0], c[1], c[2]};
  return true;
}

// A 4x4 transformation as a list of four rows of four numbers.
bool matrixOf(const Value& v, double m[4][4]) {
  int row = 0;
  for (Value rows = v; rows.isCons(); rows = cdr(rows), ++row) {
    if (row == 4) return false;
    int col = 0;
    for (Value cells = car(rows); cells.isCons(); cells = cdr(cells), ++col) {
      if (col == 4 || !car(cells).isNumber()) return false;
      m[row][col] = car(cells).asNumber();
    }
    if (col != 4) return false;
  }
  return row == 4;
}

editor::Point3 transformed(const double m[4][4], const editor::Point3& p) {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// (grvecs list [transformation]): a colour number sets the colour of the vectors after it (a
// negative one draws them highlighted); the points pair up into vectors from the first to the
// second. nil.
Value grvecsOf(Args& args) {
  args.expect(1, 2);
  const Value& list = properList(args, 0);
  double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  if (args.has(1) && !args[1].isNil() && !matrixOf(args[1], m)) raiseBadType(messages::kListp, args[1]);
  int colour = 7;
  std::optional<editor::Point3> from;
  for (const Value& item : listItems(list)) {
    if (item.type() == Type::Int) {
      colour = item.asInt();
      continue;
    }
    editor::Point3 p;
    if (!pointOf(item, p)) raiseBadType(L"2D/3D point:", item);
    if (!from) {
      from = p;
      continue;
    }
    bool highlighted = colour < 0;
    args.interp().editor.screen().drawVector(transformed(m, *from), transformed(m, p), highlighted ? -colour : colour,
                                            highlighted);
    from.reset();
  }
  return Value();
}

}  // namespace

ZYN_LISP_BUILTIN(L"ssnamex", ssnamexOf);
ZYN_LISP_BUILTIN(L"sssetfirst", sssetfirstOf);
ZYN_LISP_BUILTIN(L"ssgetfirst", ssgetfirstOf);
ZYN_LISP_BUILTIN(L"grvecs", grvecsOf);

}  // namespace zyn::lisp
