// Selection built-ins beyond ssget and the set functions: ssnamex sssetfirst ssgetfirst grvecs.
#include "editor/editor.h"
#include "editor/screen.h"
#include "editor/selection/selection_sets.h"
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

void nameOf(const Value& set, ads_name out) {
  out[0] = set.as<Name>()->words[0];
  out[1] = set.as<Name>()->words[1];
}

// The sets keep their members, not how each was selected: every member reads as selected in a
// way that is not specific (selection id 0), as (0 <entity>).
Value memberInfo(const ads_name ent) {
  ListBuilder b;
  b.add(Value::integer(0));
  b.add(makeEname(ent[0], ent[1]));
  return b.take();
}

// (ssnamex set [index]): the selection data of every member, or of the one at index.
Value ssnamexOf(Args& args) {
  args.expect(1, 2);
  ads_name ss, ent;
  nameOf(args.pickset(0), ss);
  editor::Editor& ed = args.interp().editor;
  int32_t length = 0;
  if (editor::ssLength(ed, ss, &length) != RTNORM) return Value();
  ListBuilder out;
  if (args.has(1) && !args[1].isNil()) {
    int32_t index = args.integer(1);
    if (editor::ssName(ed, ss, index, ent) != RTNORM) return Value();
    out.add(memberInfo(ent));
    return out.take();
  }
  for (int32_t i = 0; i < length; ++i)
    if (editor::ssName(ed, ss, i, ent) == RTNORM) out.add(memberInfo(ent));
  return out.take();
}

Value firstPair(const Value& pickset) {
  ListBuilder b;
  b.add(Value());
  b.add(pickset);
  return b.take();
}

// (sssetfirst gripset [pickset]): the grip set has no meaning headless and reads as nil; the
// pickset becomes the pickfirst set. The value is (nil pickset).
Value sssetfirstOf(Args& args) {
  args.expect(1, 2);
  if (!args[0].isNil()) args.pickset(0);
  Value set = args.has(1) && !args[1].isNil() ? args.pickset(1) : Value();
  args.interp().pickfirstSet = set;
  return firstPair(set);
}

// (ssgetfirst): (nil pickset), pickset nil when sssetfirst set none or it has no members left.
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
  double c[3] = {0, 0, 0};
  int n = 0;
  for (Value rest = v; rest.isCons(); rest = cdr(rest)) {
    if (n == 3 || !car(rest).isNumber()) return false;
    c[n++] = car(rest).asNumber();
  }
  if (n < 2) return false;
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
